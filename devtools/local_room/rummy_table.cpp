/*
 * Runs one rummy table as a state machine over its phases: waiting, turn, declaring, results and
 * split. Time enters through advance(), which starts deals, plays the scripted seats, times out
 * the clients and then empties the queued messages through flush(); play(), command(), sitOut()
 * and standUp() change the same seats, decks and phase between those calls. What is shown is
 * written into one builder for onlookers and one for each connected client at a seat, and it
 * leaves with the next advance(). The code takes no lock, so the caller has to keep calls to one
 * table from overlapping.
 */
#include "devtools/local_room/rummy_table.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <stdexcept>

#include "devtools/local_room/room_log.h"
#include "devtools/local_room/table_state_reply.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/gamestate/base_seat.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/table_player_info.h"

namespace zad::localroom
{

namespace
{

using zad::test::HandBuilder;
using zad::test::RoomResult;

// Stands for no seat: the onlookers' view in each(), a deal without a winner, and a connection
// seatOf() does not find. Seats are numbered below 6, so it cannot meet a real one.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
// A turn takes 32, 33 or 34 before its draw and 31 or 35 after it; 30 is taken once 35 has put a
// card on the finish slot.
constexpr std::int32_t kDeclare = 30;
constexpr std::int32_t kDiscard = 31;
constexpr std::int32_t kDrop = 32;
constexpr std::int32_t kDrawOpen = 33;
constexpr std::int32_t kDrawClosed = 34;
constexpr std::int32_t kFinish = 35;
// Rummy table states.
constexpr std::int32_t kStateWaiting = 0;
// A deal shows 6, then 2, then 3 once a card is on the finish slot, and 4 at its end. A wrong
// declaration goes back from 3 to 2 while two players are left.
constexpr std::int32_t kStatePlaying = 2;
constexpr std::int32_t kStateDeclaring = 3;
constexpr std::int32_t kStateResults = 4;
constexpr std::int32_t kStateDealing = 6;
// Results.
constexpr std::int32_t kWon = 0;
constexpr std::int32_t kLost = 1;
constexpr std::int32_t kInitialDrop = 2;
constexpr std::int32_t kWrongDeclaration = 3;
constexpr std::int32_t kMiddleDrop = 4;
// Written by settleSplit() over the result the deal itself had given the seat.
constexpr std::int32_t kSplit = 6;
// What leaving a hand costs in points: 20 before the player's first draw of the deal, 40 after it,
// and 80 for a wrong declaration. The 80 also sets the stack a points table asks for.
constexpr std::int32_t kInitialDropPoints = 20;
constexpr std::int32_t kMiddleDropPoints = 40;
constexpr std::int32_t kWrongDeclarationPoints = 80;
// Seat flags: answered a split offer, accepted it, may play the next batch.
constexpr std::uint32_t kAnsweredFlag = 0x4;
constexpr std::uint32_t kAcceptedFlag = 0x8000000;
constexpr std::uint32_t kNextBatchFlag = 0x2000000;
// Second seat flags: the seat sits out rather than has its hand played for it.
constexpr std::uint32_t kSitOutStatusFlag = 0x80;
// Six seats take 78 of the 106 cards; with the wild card and the first open card gone too, 26 stay
// in the closed deck.
constexpr std::size_t kHandCards = 13;
constexpr std::uint32_t kFirstScriptedId = 3001;

// Shared by the tables of the process, so two tables do not show the same game id; atomic because
// they need not run on one thread. The first id given is 90001.
std::uint32_t nextGameId()
{
    static std::atomic<std::uint32_t> id{90000};
    return ++id;
}

// A seat's running total as the state carries it (sixteen bits).
std::int32_t shownPoints(std::int32_t points)
{
    // Clamped instead of cut to sixteen bits: 40000 is shown as 32767 and does not wrap to a
    // negative total. The seat keeps the full number.
    return std::clamp<std::int32_t>(points, -32768, 32767);
}

std::vector<std::string> texts(const std::vector<std::int32_t>& codes)
{
    std::vector<std::string> out;
    for (const std::int32_t code : codes) out.push_back(zad::test::handCardText(code));
    return out;
}

std::vector<std::vector<std::string>> texts(const RummyGroups& groups)
{
    std::vector<std::vector<std::string>> out;
    for (const std::vector<std::int32_t>& group : groups) out.push_back(texts(group));
    return out;
}

// At most five players are scripted at a table of six, so five nicks do without a repeat.
const char* const kScriptedNicks[] = {"Ravi", "Meera", "Arjun", "Kavya", "Dev"};

}  // namespace

// The seat count is read from m_config, because the argument has been moved from by then; m_config
// must therefore be declared ahead of m_seats in the class. The clamp to 2 to 6 seats is what
// keeps the deck large enough for a deal.
CRummyTable::CRummyTable(RummyTableConfig config, std::uint32_t seed)
    : m_config(std::move(config)), m_random(seed), m_seats(std::clamp<std::uint32_t>(m_config.seats, 2, 6))
{
    // Written back so that later uses of the config agree with the clamped number of seats.
    m_config.seats = static_cast<std::uint32_t>(m_seats.size());
    // A client keeps no state without a game: the waiting table has one of its own.
    m_gameId = nextGameId();
    // One seat at least stays free for a client, since a table of scripted players alone does not
    // start.
    const std::uint32_t scripted = std::min<std::uint32_t>(m_config.scriptedPlayers, m_config.seats - 1);
    for (std::uint32_t s = 0; s < scripted; ++s)
    {
        // The scripted players leave the first seat and every other one to the clients.
        std::size_t place = 2 * s + 1;
        // A place past the end becomes the last seat, and a taken one steps down. Five scripted
        // players at six seats get 1, 3, 5, then 4 and 2; seat 0 stays free.
        while (place >= m_seats.size() || m_seats[place].used)
            place = place >= m_seats.size() ? m_seats.size() - 1 : place - 1;
        Seat& seat = m_seats[place];
        seat.used = true;
        // Ten ids are kept for a table by the last three digits of its number: table 4111 gives
        // 3001 + 1110 = 4111 and up, table 4112 starts at 4121. Tables that share those three
        // digits would share ids.
        seat.playerId = kFirstScriptedId + m_config.id % 1000 * 10 + s;
        seat.nick = kScriptedNicks[s % std::size(kScriptedNicks)];
        seat.stack = m_config.scriptedStack;
        seat.wantsNext = true;
    }
}

CRummyTable::~CRummyTable() = default;

std::int64_t CRummyTable::minimumStack() const
{
    // At a points table a seat must cover the dearest hand, so a stake of 10 asks for 800. The
    // other kinds ask for the entry fee, as points cost no money there.
    return m_config.gameType == 'A' ? m_config.stake * kWrongDeclarationPoints : m_config.stake;
}

// Runs the step on the onlookers' view with kNone and then on the clients' views with their seat.
// It does nothing while the table shows nothing, so callers need no check of their own.
template <typename Step>
void CRummyTable::each(Step&& step)
{
    if (m_view)
        step(*m_view, kNone);
    for (auto& [seat, view] : m_clientViews) step(*view, seat);
}

// Starts following the table and returns the state to begin with. A connection that follows
// already gets null, as the queued messages keep it up to date.
std::unique_ptr<Poker::CMessage> CRummyTable::watch(int connection)
{
    if (std::find(m_watchers.begin(), m_watchers.end(), connection) != m_watchers.end())
        return nullptr;
    m_watchers.push_back(connection);
    // A seated client starts from its own view, not from the onlookers' one.
    for (const auto& [s, view] : m_clientViews)
        if (m_seats[s].connection == connection)
            return view->stateSoFar();
    // A table that shows no state yet (before its first deal, or of one player) is still drawn
    // with the players sitting at it: a client told nothing knows none of its seats.
    return m_view ? m_view->stateSoFar() : waitingState();
}

// Builds a state straight from the seats, without a builder, for a table that has no view to take
// one from.
std::unique_ptr<Poker::CMessage> CRummyTable::waitingState() const
{
    Poker::CRummyClientGameState state(m_seats.size());
    state.tableState = 0;
    state.rummyState = kStateWaiting;
    state.gameType = static_cast<unsigned char>(m_config.gameType);
    state.tableId = m_config.id;
    state.gameId = m_gameId;
    state.dealerIdx = Poker::CClientGameStateBase::kNoSeat;
    state.clientIdx = Poker::CClientGameStateBase::kNoSeat;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        const Seat& chair = m_seats[s];
        Poker::CClientSeat& seat = state.seats[s];
        // Set for empty seats too, before the check below skips them.
        seat.flags = Poker::CBaseSeat::kChanged;
        if (!chair.used)
            continue;
        seat.id = chair.playerId;
        seat.nk = zad::base::CStringUtf8(chair.nick.c_str(), chair.nick.size());
        seat.dn = seat.nk;
        seat.cash = chair.stack;
        seat.ec = 1;
        if (chair.sittingOut)
            seat.flags |= Poker::CBaseSeat::kSittingOut;
        if (chair.human && !chair.connected)
            seat.flags |= Poker::CBaseSeat::kDisconnected;
    }
    auto message = zad::test::GameRoom::create("RummyGameState");
    message->holderAs<Poker::CSelfHolder<Poker::CRummyClientGameState>>("gameState").setValue(state);
    return message;
}

void CRummyTable::unwatch(int connection)
{
    m_watchers.erase(std::remove(m_watchers.begin(), m_watchers.end(), connection), m_watchers.end());
}

// Returns the seat, or -1 with the reason. Asking again while seated and connected gives the same
// seat and changes nothing, neither its cash nor its nick.
std::pair<std::int32_t, RoomResult> CRummyTable::seatPlayer(int connection, std::uint32_t playerId,
                                                              const std::string& nick, std::int64_t cash)
{
    for (std::size_t s = 0; s < m_seats.size(); ++s)
        if (m_seats[s].used && m_seats[s].human && (m_seats[s].connection == connection || m_seats[s].playerId == playerId))
        {
            // A seat its player has left is kept until the deal is settled, so it is passed over
            // here and the player who returns gets another one.
            if (!m_seats[s].connected)
                continue;
            return {static_cast<std::int32_t>(s), {0, -1, ""}};
        }
    // Comes after the search above, so a player already seated is not turned away for having lost
    // money since.
    if (cash < minimumStack())
        return {-1, {1, -1, "a seat here needs " + std::to_string(minimumStack())}};
    // The first free seat is taken. During a deal the newcomer waits, because startDeal() alone
    // brings seats into a deal and, at deals and pool tables, into a batch.
    for (std::size_t s = 0; s < m_seats.size(); ++s)
    {
        Seat& seat = m_seats[s];
        if (seat.used)
            continue;
        seat = Seat{};
        seat.used = true;
        seat.human = true;
        seat.connection = connection;
        seat.playerId = playerId;
        seat.nick = nick;
        seat.stack = cash;
        seat.wantsNext = true;
        // Sitting implies following, without a second entry in the list that would double the
        // onlookers' messages.
        if (std::find(m_watchers.begin(), m_watchers.end(), connection) == m_watchers.end())
            m_watchers.push_back(connection);
        roomLog("rummy table " + std::to_string(m_config.id) + ": player " + std::to_string(playerId) +
                " sits at seat " + std::to_string(s) + " with " + std::to_string(cash));
        // During a deal the views are left alone: new ones would lose what the current builders
        // hold. The newcomer follows the onlookers' view until the next newViews().
        if (m_phase == Phase::Waiting)
            showWaiting();
        return {static_cast<std::int32_t>(s), {0, -1, ""}};
    }
    return {-1, {1, -1, "the table is full"}};
}

// A deal needs two seats that can play, one of them a client's, so that scripted players do not
// play among themselves.
bool CRummyTable::canStart() const
{
    std::size_t players = 0;
    bool client = false;
    for (const Seat& seat : m_seats)
    {
        if (!seat.used || (seat.human && !seat.connected) || seat.sittingOut || seat.stack < minimumStack())
            continue;
        // While a batch runs, the seats that paid into it count; between batches it is those that
        // want the next one.
        if (m_config.gameType != 'A' && !m_batchOver && !seat.inBatch)
            continue;
        if (m_config.gameType != 'A' && m_batchOver && !seat.wantsNext)
            continue;
        // Whoever has reached the pool's limit is out until the next pool: with a limit of 101, a
        // total of 101 is out and 100 plays on.
        if (m_config.gameType == 'W' && !m_batchOver && seat.batchPoints >= m_config.poolLimit)
            continue;
        ++players;
        client = client || seat.human;
    }
    return players >= 2 && client;
}

// Replaces the builders and gives the table a new game id, filling them from the seats, m_dealer,
// m_deal and m_results. Those must hold their new values before the call. Messages still queued in
// the old builders are lost with them.
void CRummyTable::newViews()
{
    m_view = std::make_unique<HandBuilder>();
    m_clientViews.clear();
    // A client that has gone gets no view of its own.
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
        if (m_seats[s].used && m_seats[s].human && m_seats[s].connected)
            m_clientViews.emplace_back(s, std::make_unique<HandBuilder>());
    const std::uint32_t batchCount = dealsOfBatch();
    m_gameId = nextGameId();
    each(
        [&](HandBuilder& view, std::uint32_t client)
        {
            view.game(m_config.gameType).table(m_config.id).gameId(m_gameId).seats(m_seats.size());
            for (std::uint32_t s = 0; s < m_seats.size(); ++s)
            {
                const Seat& seat = m_seats[s];
                if (!seat.used)
                    continue;
                view.sit(s, seat.playerId, seat.nick, seat.stack);
                view.seatField(s, "flags", std::to_string((seat.inDeal ? Poker::CBaseSeat::kInHand : 0u) |
                                                          (seat.sittingOut ? Poker::CBaseSeat::kSittingOut : 0u)));
                // A seat that sits out has no hand in the new game, so the second flag can be set
                // here at once; sitOut() has to hold it back while a hand is being played.
                if (seat.sittingOut)
                    view.seatField(s, "flags2", std::to_string(kSitOutStatusFlag));
                if (seat.inBatch)
                    view.seatPoints(s, shownPoints(seat.batchPoints));
            }
            if (client != kNone)
                view.client(client);
            // The dealer's seat may have been emptied since the last deal.
            if (m_seats[m_dealer].used)
                view.button(m_dealer);
            view.deals(m_deal, batchCount);
            view.batchSeats(m_batchSeats);
            // The deals of the batch so far, for the score board.
            for (const auto& [deal, results] : m_results)
                for (const auto& [s, result] : results) view.rummyResult(deal, s, result);
            view.start();
        });
}

void CRummyTable::showWaiting()
{
    // Everyone following the table sees who sits now, the clients at their seats; a table of one
    // player shows nothing yet.
    for (Seat& seat : m_seats) seat.inDeal = false;
    // Noted even when nothing is shown, so that startDeal() does not rebuild the waiting views at
    // each of its retries.
    m_shownState = kStateWaiting;
    if (playerCount() < 2)
    {
        m_view.reset();
        m_clientViews.clear();
        return;
    }
    newViews();
}

// Opens the next deal, and a new batch first where one is due. The order matters: seats are freed
// and refilled, then canStart() judges them, then fees are taken, then cards are dealt. Nothing is
// charged when the deal cannot start.
void CRummyTable::startDeal(Clock::time_point now)
{
    // Clients that went leave their seats between deals.
    for (Seat& seat : m_seats)
        if (seat.used && seat.human && !seat.connected)
            seat = Seat{};
    // A scripted player that ran out gets a full stack again, so the table does not stop for want
    // of opponents.
    for (Seat& seat : m_seats)
        if (seat.used && !seat.human && seat.stack < minimumStack())
            seat.stack = m_config.scriptedStack;
    if (!canStart())
    {
        if (m_shownState != kStateWaiting)
            showWaiting();
        // The phase stays at waiting, so the next try comes after the pause.
        m_nextAt = now + std::chrono::milliseconds(m_config.handPauseMs);
        return;
    }
    if (m_config.gameType != 'A' && m_batchOver)
    {
        // A new batch (deals) or pool: the entry fees make the prize.
        m_batchOver = false;
        m_deal = 0;
        m_pool = 0;
        m_results.clear();
        m_batchSeats.clear();
        for (std::uint32_t s = 0; s < m_seats.size(); ++s)
        {
            Seat& seat = m_seats[s];
            // The entry fee must be in the stack at this moment, which keeps the payment below
            // from taking it under zero.
            seat.inBatch = seat.used && seat.wantsNext && seat.stack >= m_config.stake &&
                           !(seat.human && !seat.connected);
            seat.batchPoints = 0;
            seat.offeredNext = false;
            if (!seat.inBatch)
                continue;
            m_batchSeats[s] = seat.nick;
            seat.stack -= m_config.stake;
            // Three players with a stake of 100 make a pool of 300.
            m_pool += m_config.stake;
            // A client's wish is used up by the batch it paid for and has to be given again for
            // the next; a scripted player keeps wanting.
            seat.wantsNext = !seat.human;
        }
    }
    // A points deal stands alone, so its score board does not carry the deals before it.
    if (m_config.gameType == 'A')
        m_results.clear();
    ++m_deal;
    std::vector<std::uint32_t> players;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        Seat& seat = m_seats[s];
        // Points tables take any seat, a batch of deals its paying seats, and a pool those of them
        // still under its limit.
        const bool batch = m_config.gameType == 'A' || (seat.inBatch && (m_config.gameType != 'W' ||
                                                                         seat.batchPoints < m_config.poolLimit));
        seat.inDeal = seat.used && batch && seat.stack >= (m_config.gameType == 'A' ? minimumStack() : 0) &&
                      !(seat.human && !seat.connected) && !seat.sittingOut;
        // What a seat did in the last deal must be gone before nextInDeal() is asked for the
        // dealer below, as it passes over dropped seats.
        seat.dropped = false;
        seat.drawn = false;
        seat.everDrawn = false;
        seat.turns = 0;
        seat.hand.clear();
        seat.arrangement.clear();
        seat.answered = false;
        seat.acceptedSplit = false;
        if (seat.inDeal)
            players.push_back(s);
    }
    // Two packs of codes 0 to 51, with one card of code 52 added to each, make 106 cards.
    m_deck.clear();
    for (int decks = 0; decks < 2; ++decks)
    {
        for (std::int32_t code = 0; code < 52; ++code) m_deck.push_back(code);
        m_deck.push_back(52);
    }
    // The generator goes on from deal to deal, so a table's shuffles follow from its seed and the
    // deals before.
    std::shuffle(m_deck.begin(), m_deck.end(), m_random);
    m_openDeck.clear();
    // No card is on the finish slot; cardsOfTheDeal() leaves out a negative value.
    m_finishCard = -1;
    m_shares.clear();
    // The button moves on among the seats of this deal, which are known by now, and before
    // newViews() shows it.
    m_dealer = nextInDeal(m_dealer);
    newViews();
    each([](HandBuilder& view, std::uint32_t) { view.rummyStage(kStateDealing); });
    for (const std::uint32_t s : players)
    {
        for (std::size_t c = 0; c < kHandCards; ++c) m_seats[s].hand.push_back(drawCard());
        each([&](HandBuilder& view, std::uint32_t) { view.deal(s, texts(m_seats[s].hand)); });
    }
    // The wild card leaves the deck for the whole deal and belongs to no pile.
    m_wild = drawCard();
    m_openDeck.push_back(drawCard());
    each(
        [&](HandBuilder& view, std::uint32_t)
        {
            view.wildJoker(zad::test::handCardText(m_wild));
            view.openDeck(zad::test::handCardText(m_openDeck.back()));
            view.rummyStage(kStatePlaying);
        });
    m_shownState = kStatePlaying;
    roomLog("rummy table " + std::to_string(m_config.id) + ": deal " + std::to_string(m_deal) + " (game " +
            std::to_string(m_gameId) + ") for " + std::to_string(players.size()) + " players");
    // The player after the dealer begins; with two players that is the other one.
    m_active = nextInDeal(m_dealer);
    announceTurn(now);
}

// Looks at the seats after the given one in a circle and at that seat last: from 4 at six seats it
// tries 5, 0, 1, 2, 3 and 4. With one player left it finds that player from anywhere; with none it
// returns the seat it was given.
std::uint32_t CRummyTable::nextInDeal(std::uint32_t from) const
{
    for (std::size_t step = 1; step <= m_seats.size(); ++step)
    {
        const std::uint32_t s = static_cast<std::uint32_t>((from + step) % m_seats.size());
        if (m_seats[s].inDeal && !m_seats[s].dropped)
            return s;
    }
    return from;
}

std::size_t CRummyTable::inDealCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& seat) { return seat.inDeal && !seat.dropped; }));
}

// A turn begins with a card in the closed deck, as nextTurn() ends the deal otherwise, and takes
// one at most. Should the deck be empty after all, the exception makes advance() abandon the deal.
std::int32_t CRummyTable::drawCard()
{
    if (m_deck.empty())
        throw std::logic_error("the closed deck is empty");
    const std::int32_t card = m_deck.back();
    m_deck.pop_back();
    return card;
}

// Tells whose move it is and starts its time anew. It is called again after a draw and after a
// finish, so drawing, discarding and declaring have the full time one after another.
void CRummyTable::announceTurn(Clock::time_point now)
{
    // The declaring phase is kept, since finish() sets it just before the call; whichever other
    // phase it was becomes a turn.
    m_phase = m_phase == Phase::Declaring ? Phase::Declaring : Phase::Turn;
    const Seat& seat = m_seats[m_active];
    HandBuilder::TurnBounds bounds;
    // Whole seconds, rounded down: 20000 ms give 20, a scripted step of 700 ms gives 0.
    bounds.seconds = (seat.human ? m_config.turnTimeoutMs : m_config.stepMs) / 1000;
    if (m_phase == Phase::Declaring)
        bounds.actions = {kDeclare};
    else if (seat.drawn)
        bounds.actions = {kDiscard, kFinish};
    else
    {
        bounds.actions = {kDrop, kDrawClosed};
        if (!m_openDeck.empty())
            bounds.actions.push_back(kDrawOpen);
    }
    each(
        [&](HandBuilder& view, std::uint32_t client)
        {
            // The choices and the time go to the player who has the turn; the others learn whose
            // turn it is.
            if (client == m_active)
                view.turn(m_active, bounds);
            else
                view.turn(m_active);
        });
    m_nextAt = now + std::chrono::milliseconds(seat.human ? m_config.turnTimeoutMs : m_config.stepMs);
    // A client's turn is told in the log, for a checker that plays it from the screen.
    if (seat.human)
        roomLog("rummy table " + std::to_string(m_config.id) + ": turn of player " + std::to_string(seat.playerId) +
                (m_phase == Phase::Declaring ? " to declare" : seat.drawn ? " to discard" : " to draw"));
}

// Moves on from m_active, which may just have dropped, and settles the deal when it cannot go on.
void CRummyTable::nextTurn(Clock::time_point now)
{
    // Ends the declaring phase, which announceTurn() would otherwise keep for the next player.
    m_phase = Phase::Turn;
    if (inDealCount() < 2)
    {
        endDeal(nextInDeal(m_active), now);
        return;
    }
    if (m_deck.empty())
    {
        // The closed deck ran out: the deal ends without a winner.
        endDeal(kNone, now);
        return;
    }
    m_active = nextInDeal(m_active);
    // Cleared here for the player whose turn begins. Without it the draw of the last round would
    // still count and the player could discard without drawing.
    m_seats[m_active].drawn = false;
    announceTurn(now);
}

void CRummyTable::drawClosed(std::uint32_t s)
{
    Seat& seat = m_seats[s];
    const std::int32_t card = drawCard();
    seat.hand.push_back(card);
    // Must follow the push, because the new card's place is read from the size of the hand.
    cardAdded(seat);
    seat.drawn = true;
    seat.everDrawn = true;
    each([&](HandBuilder& view, std::uint32_t) { view.drawClosed(s, zad::test::handCardText(card)); });
}

void CRummyTable::drawOpen(std::uint32_t s)
{
    Seat& seat = m_seats[s];
    seat.hand.push_back(m_openDeck.back());
    // The top of the open deck is its last element; it is copied to the hand before it is taken
    // off.
    cardAdded(seat);
    m_openDeck.pop_back();
    seat.drawn = true;
    seat.everDrawn = true;
    each([&](HandBuilder& view, std::uint32_t) { view.drawOpen(s); });
}

// The index must be a place in the hand: callers check it or choose it themselves. The turn is not
// passed on here; the caller does that with nextTurn().
void CRummyTable::discard(std::uint32_t s, std::size_t index)
{
    Seat& seat = m_seats[s];
    const std::int32_t card = seat.hand[index];
    seat.hand.erase(seat.hand.begin() + static_cast<std::ptrdiff_t>(index));
    // The arrangement names cards by place, so it has to follow as soon as the hand closes up.
    cardRemoved(seat, index);
    m_openDeck.push_back(card);
    ++seat.turns;
    // By its place: of a card held twice the client may throw either copy, and the hand its state
    // lists must stay the room's, card for card, as the client names its cards by their places.
    each([&](HandBuilder& view, std::uint32_t) { view.discardAt(s, index); });
}

// Puts a card on the finish slot and leaves the same player to declare the other 13. It counts as
// a turn as a discard does, but the open deck does not get the card.
void CRummyTable::finish(std::uint32_t s, std::size_t index, Clock::time_point now)
{
    Seat& seat = m_seats[s];
    const std::int32_t card = seat.hand[index];
    seat.hand.erase(seat.hand.begin() + static_cast<std::ptrdiff_t>(index));
    cardRemoved(seat, index);
    ++seat.turns;
    // Kept apart because the card is now in no hand and no pile.
    m_finishCard = card;
    each(
        [&](HandBuilder& view, std::uint32_t)
        {
            view.declareAt(s, index);
            view.rummyStage(kStateDeclaring);
        });
    m_shownState = kStateDeclaring;
    m_phase = Phase::Declaring;
    m_active = s;
    announceTurn(now);
}

// Drops the removed place from the arrangement and lowers the places behind it. Removing place 3
// turns 3, -1, 5, 0 into -1, 4, 0; the entries of -1, which name no card, stay.
void CRummyTable::cardRemoved(Seat& seat, std::size_t index)
{
    std::vector<std::int32_t> kept;
    for (const std::int32_t named : seat.arrangement)
    {
        if (named == static_cast<std::int32_t>(index))
            continue;
        kept.push_back(named > static_cast<std::int32_t>(index) ? named - 1 : named);
    }
    seat.arrangement = kept;
}

void CRummyTable::cardAdded(Seat& seat)
{
    // The new card joins the end: the fourteenth card is named 13. An empty arrangement stays
    // empty, as one that named a single card would leave out the rest of the hand.
    if (!seat.arrangement.empty())
        seat.arrangement.push_back(static_cast<std::int32_t>(seat.hand.size()) - 1);
}

// The groups a hand is judged by: the best the room finds for a scripted player, a client's own
// arrangement otherwise.
RummyGroups CRummyTable::groupsOf(const Seat& seat) const
{
    if (!seat.human)
        return arrangeRummyHand(seat.hand, m_wild);
    if (std::optional<RummyGroups> groups = groupsFromIndexes(seat.hand, seat.arrangement))
        return *groups;
    // Without an arrangement that fits the hand, it counts as one single group of its cards.
    return RummyGroups{seat.hand};
}

// Shows the groups first, whether right or wrong, then either ends the deal for the declarer or
// takes the declarer out of it.
void CRummyTable::declare(std::uint32_t s, const RummyGroups& groups, Clock::time_point now)
{
    Seat& seat = m_seats[s];
    const bool valid = isValidDeclaration(groups, m_wild);
    each([&](HandBuilder& view, std::uint32_t) { view.rummyShow(s, texts(groups)); });
    roomLog("rummy table " + std::to_string(m_config.id) + ": seat " + std::to_string(s) + " declares " +
            (valid ? "a valid hand" : "wrongly"));
    if (valid)
    {
        ++m_counts.validDeclarations;
        endDeal(s, now);
        return;
    }
    // A wrong declaration costs the most a hand may cost; the others play on.
    ++m_counts.wrongDeclarations;
    // A dropped seat is passed over in the turns, and endDeal() keeps the result recorded here
    // instead of counting the hand.
    seat.dropped = true;
    HandBuilder::RummyResult result;
    result.kind = kWrongDeclaration;
    result.score = kWrongDeclarationPoints;
    m_results[static_cast<std::int32_t>(m_deal)][s] = result;
    m_phase = Phase::Turn;
    // Checked before the stage goes back to playing, so that a deal won by the last player left
    // does not show another turn.
    if (inDealCount() < 2)
    {
        endDeal(nextInDeal(s), now);
        return;
    }
    each([](HandBuilder& view, std::uint32_t) { view.rummyStage(kStatePlaying); });
    m_shownState = kStatePlaying;
    m_active = s;
    nextTurn(now);
}

// Takes the seat out of the deal at a fixed price. The points are recorded here and charged by
// endDeal().
void CRummyTable::drop(std::uint32_t s, Clock::time_point now)
{
    Seat& seat = m_seats[s];
    seat.dropped = true;
    HandBuilder::RummyResult result;
    result.kind = seat.everDrawn ? kMiddleDrop : kInitialDrop;
    result.score = seat.everDrawn ? kMiddleDropPoints : kInitialDropPoints;
    m_results[static_cast<std::int32_t>(m_deal)][s] = result;
    each([&](HandBuilder& view, std::uint32_t) { view.rummyDrop(s); });
    // A seat may drop out of turn, when its player stands up; the turn then stays where it is. It
    // moves on when the dropped seat had it.
    if (inDealCount() < 2)
        endDeal(nextInDeal(s), now);
    else if (m_active == s)
        nextTurn(now);
}

// Settles the deal: points for the losers, money at a points table, then the batch or pool, and
// last the results with the wait that follows. With kNone as winner the hands still cost their
// points, but no money moves.
void CRummyTable::endDeal(std::uint32_t winner, Clock::time_point now)
{
    const std::int32_t deal = static_cast<std::int32_t>(m_deal);
    // endBatch() writes into these same entries, so the results sent further down carry the pool's
    // money as well.
    std::map<std::uint32_t, HandBuilder::RummyResult>& results = m_results[deal];
    std::int32_t pointsWon = 0;
    std::int64_t moneyWon = 0;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        Seat& seat = m_seats[s];
        if (!seat.inDeal)
            continue;
        HandBuilder::RummyResult& result = results[s];
        // Seats that dropped or declared wrongly keep the result they were given then, and their
        // hands are not shown here.
        if (!seat.dropped)
        {
            result.kind = s == winner ? kWon : kLost;
            result.score = s == winner ? 0 : rummyPoints(groupsOf(seat), m_wild);
            if (s != winner)
                each([&](HandBuilder& view, std::uint32_t) { view.rummyShow(s, texts(groupsOf(seat)), false); });
        }
        if (s == winner)
            continue;
        // The sum takes in the dropped seats. With a stake of 10, a drop at 20 points and a hand
        // of 35 give the winner 55 points and 550 in money.
        pointsWon += result.score;
        seat.batchPoints += result.score;
        if (m_config.gameType != 'A')
            each([&](HandBuilder& view, std::uint32_t) { view.seatPoints(s, shownPoints(seat.batchPoints)); });
        if (m_config.gameType == 'A' && winner != kNone)
        {
            // A seat pays what it has at most, so the winner's money may be less than the points
            // times the stake.
            const std::int64_t paid = std::min<std::int64_t>(seat.stack, result.score * m_config.stake);
            seat.stack -= paid;
            result.funds = -paid;
            moneyWon += paid;
            each([&](HandBuilder& view, std::uint32_t) { view.moveCash(s, -paid); });
        }
    }
    if (winner != kNone)
    {
        HandBuilder::RummyResult& result = results[winner];
        result.won = pointsWon;
        result.funds = moneyWon;
        m_seats[winner].stack += moneyWon;
        if (moneyWon > 0)
            each([&](HandBuilder& view, std::uint32_t) { view.moveCash(winner, moneyWon); });
    }
    ++m_counts.dealsCompleted;
    roomLog("rummy table " + std::to_string(m_config.id) + ": deal " + std::to_string(m_deal) + " won by " +
            (winner == kNone ? std::string("nobody (the closed deck ran out)") : "seat " + std::to_string(winner)));

    // The batch of deals ends after its last deal, the pool when one player is left under its points.
    if (m_config.gameType == 'V' && m_deal >= m_config.dealsPerBatch)
    {
        std::uint32_t best = kNone;
        for (std::uint32_t s = 0; s < m_seats.size(); ++s)
            if (m_seats[s].inBatch && (best == kNone || m_seats[s].batchPoints < m_seats[best].batchPoints))
                best = s;
        endBatch(best);
    }
    else if (m_config.gameType == 'W')
    {
        std::vector<std::uint32_t> left;
        for (std::uint32_t s = 0; s < m_seats.size(); ++s)
            if (m_seats[s].inBatch && m_seats[s].batchPoints < m_config.poolLimit)
                left.push_back(s);
        // Nobody is left when the last players pass the limit in one deal that has no winner;
        // otherwise the one still under it takes the pool.
        if (left.size() <= 1)
            endBatch(left.empty() ? kNone : left.front());
    }
    // Asked after the batch may have closed, because the answer for a pool changes then: after its
    // third deal a pool that goes on says 4, one that is over says 3.
    const std::uint32_t deals = dealsOfBatch();
    each(
        [&](HandBuilder& view, std::uint32_t)
        {
            view.deals(m_deal, deals);
            for (const auto& [s, result] : results) view.rummyResult(deal, s, result);
        });
    m_shownState = kStateResults;
    // A pool that goes on offers its split with the deal's results: the results panel opens the
    // split panel as it opens, and keeps to the offer while it stands.
    if (m_config.gameType == 'W' && !m_batchOver && m_deal >= m_config.splitFromDeal)
    {
        offerSplit(now);
        return;
    }
    // The results of a batch that is over stand while the clients are asked to play the next one.
    const bool asking = m_config.gameType != 'A' && m_batchOver;
    each(
        [&](HandBuilder& view, std::uint32_t)
        {
            view.pausedSeconds(asking ? wholeSeconds(m_config.answerMs) : pauseSeconds());
            view.rummyStage(kStateResults);
        });
    m_phase = Phase::Results;
    m_nextAt = now + std::chrono::milliseconds(asking ? m_config.answerMs : resultsMs());
}

// Pays the pool to the winner and marks the other seats of the batch as having lost it.
void CRummyTable::endBatch(std::uint32_t winner)
{
    const std::int32_t deal = static_cast<std::int32_t>(m_deal);
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        Seat& seat = m_seats[s];
        if (!seat.inBatch)
            continue;
        // This adds an entry for a seat that was not in the last deal, such as one already out of
        // the pool, so that its result says the batch is lost.
        HandBuilder::RummyResult& result = m_results[deal][s];
        if (s == winner)
        {
            seat.stack += m_pool;
            result.funds += m_pool;
            const std::int64_t pool = m_pool;
            each([&](HandBuilder& view, std::uint32_t) { view.moveCash(s, pool); });
        }
        else
            result.lostBatch = true;
    }
    roomLog("rummy table " + std::to_string(m_config.id) + ": " + (m_config.gameType == 'V' ? "batch" : "pool") +
            " of " + std::to_string(m_pool) + " won by " +
            (winner == kNone ? std::string("nobody") : "seat " + std::to_string(winner)));
    m_pool = 0;
    // Comes after the prize is paid, since closeBatch() looks at the stacks.
    closeBatch();
}

// Ends the batch for the seats and asks who plays the next. Both ways to the end, a winner and a
// split, pass through here once their money is paid out.
void CRummyTable::closeBatch()
{
    m_batchOver = true;
    ++m_counts.batchesCompleted;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        Seat& seat = m_seats[s];
        seat.inBatch = false;
        // The clients' earlier wishes are cleared, so that command 14 has to come anew.
        seat.wantsNext = !seat.human;
        // Whoever can pay the next entry fee may play the next batch (14).
        seat.offeredNext = seat.used && seat.stack >= m_config.stake;
        if (seat.offeredNext)
            each([&](HandBuilder& view, std::uint32_t) { view.seatFlags(s, kNextBatchFlag, 0); });
    }
}

// True when no client has to be waited for, also when none is seated.
bool CRummyTable::everyClientAsked() const
{
    // A client that cannot pay is not waited for by its seat: it leaves by itself (its window
    // offers the cashier and closes) or when the question's time is over.
    for (const Seat& seat : m_seats)
        if (seat.used && seat.human && seat.connected && seat.offeredNext && !seat.wantsNext)
            return false;
    return true;
}

// Frees the seats of connected clients that did not ask for the next batch. Their connections go
// on following the table as onlookers.
void CRummyTable::removeClientsThatStay()
{
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        Seat& seat = m_seats[s];
        if (!seat.used || !seat.human || !seat.connected || seat.wantsNext)
            continue;
        auto notice = zad::test::GameRoom::create("PlayerLeaveTableCallback");
        notice->uintHolder("playerId").setValue(seat.playerId);
        notice->uintHolder("playerEntryIdx").setValue(0);
        notice->uintHolder("tableId").setValue(m_config.id);
        zad::test::GameRoom::setField(*notice, "amount", std::to_string(seat.stack));
        // Queued and not put into the views, as it is meant for one connection. It must be built
        // before the seat is cleared, which forgets the connection, the id and the stack.
        m_notices.push_back({seat.connection, std::move(notice)});
        roomLog("rummy table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
                " did not ask for the next " + (m_config.gameType == 'V' ? "batch" : "pool") +
                " and leaves seat " + std::to_string(s));
        ++m_counts.clientsRemoved;
        seat = Seat{};
    }
}

// Offers the pool to the players under its limit. endDeal() calls it while the pool goes on, so
// there are at least two of them.
void CRummyTable::offerSplit(Clock::time_point now)
{
    std::vector<std::uint32_t> left;
    std::int64_t weights = 0;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
        if (m_seats[s].inBatch && m_seats[s].batchPoints < m_config.poolLimit)
        {
            left.push_back(s);
            weights += m_config.poolLimit - m_seats[s].batchPoints;
        }
    // The pool shared by the points each player is from the limit; the odd chips to the first.
    m_shares.assign(m_seats.size(), 0);
    std::int64_t given = 0;
    for (const std::uint32_t s : left)
    {
        // With a limit of 101, a pool of 300 and totals of 40, 71 and 80, the distances are 61, 30
        // and 21 of 112. Rounded down, the shares are 163, 80 and 56.
        m_shares[s] = m_pool * (m_config.poolLimit - m_seats[s].batchPoints) / std::max<std::int64_t>(weights, 1);
        given += m_shares[s];
        m_seats[s].answered = false;
        m_seats[s].acceptedSplit = false;
    }
    // Makes the shares add up to the pool exactly: in the example 299 are given, and the first
    // player gets 164.
    m_shares[left.front()] += m_pool - given;
    ++m_counts.splitsOffered;
    each(
        [&](HandBuilder& view, std::uint32_t)
        {
            // Answers to an earlier offer in this pool must not show as answers to the new one.
            for (const std::uint32_t s : left) view.seatFlags(s, 0, kAnsweredFlag | kAcceptedFlag);
            view.sharedPrizes(m_shares);
            // The results count down the time the offer waits for the answers, not the pause
            // between deals.
            view.pausedSeconds(wholeSeconds(splitAnswerMs()));
            view.rummyStage(kStateResults);
        });
    roomLog("rummy table " + std::to_string(m_config.id) + ": the pool of " + std::to_string(m_pool) +
            " is offered to " + std::to_string(left.size()) + " players to split");
    m_phase = Phase::Split;
    m_splitUntil = now + std::chrono::milliseconds(splitAnswerMs());
    // The scripted players answer after a step; the clients have until m_splitUntil.
    m_nextAt = now + std::chrono::milliseconds(m_config.stepMs);
}

// Pays the shares if the players offered one all accepted; a missing answer counts as a refusal.
// After a refusal the pool stays whole, and the next deal's end may offer it again.
void CRummyTable::settleSplit(Clock::time_point now)
{
    bool all = true;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
        if (s < m_shares.size() && m_shares[s] > 0)
            all = all && m_seats[s].answered && m_seats[s].acceptedSplit;
    const std::int32_t deal = static_cast<std::int32_t>(m_deal);
    if (all)
    {
        ++m_counts.splitsTaken;
        for (std::uint32_t s = 0; s < m_seats.size(); ++s)
        {
            if (s >= m_shares.size() || m_shares[s] <= 0)
                continue;
            HandBuilder::RummyResult& result = m_results[deal][s];
            result.kind = kSplit;
            // Added to what the deal already recorded for the seat.
            result.funds += m_shares[s];
            m_seats[s].stack += m_shares[s];
            const std::int64_t share = m_shares[s];
            each(
                [&](HandBuilder& view, std::uint32_t)
                {
                    view.moveCash(s, share);
                    view.rummyResult(deal, s, result);
                });
        }
        roomLog("rummy table " + std::to_string(m_config.id) + ": the pool is split");
        // The shares came to the whole pool, so nothing remains of it.
        m_pool = 0;
        closeBatch();
        each([&](HandBuilder& view, std::uint32_t) { view.deals(m_deal, dealsOfBatch()); });
    }
    else
        roomLog("rummy table " + std::to_string(m_config.id) + ": the split is refused, the pool plays on");
    // The offer ends with its shares gone, which closes the results panels it kept open. A split
    // pool's results then come once more, with the shares paid and the next pool offered, for a
    // panel of their own: a second look at the client's results is what asks the question. A
    // moment between the two lets the client close the first panel.
    m_shares.clear();
    each(
        [&](HandBuilder& view, std::uint32_t)
        {
            view.sharedPrizes({});
            view.pausedSeconds(all ? wholeSeconds(m_config.answerMs) : pauseSeconds());
            view.rummyStage(kStateResults);
        });
    m_phase = Phase::Results;
    if (all)
    {
        // The question's time is counted from the second showing: with 1000 ms until then and
        // 20000 ms to answer, the next pool waits up to 21000 ms.
        m_resultsAgainAt = now + std::chrono::milliseconds(std::max(m_config.stepMs, m_config.resultsAgainMs));
        m_nextAt = *m_resultsAgainAt + std::chrono::milliseconds(m_config.answerMs);
    }
    else
        m_nextAt = now + std::chrono::milliseconds(resultsMs());
}

// Makes one move for a scripted player: a draw, a discard, a finish or a declaration. A turn
// therefore takes two calls of advance(), with a step's pause between them.
void CRummyTable::scriptedStep(std::uint32_t s, Clock::time_point now)
{
    Seat& seat = m_seats[s];
    if (m_phase == Phase::Declaring)
    {
        declare(s, arrangeRummyHand(seat.hand, m_wild), now);
        return;
    }
    if (!seat.drawn)
    {
        // The open card when it lowers what the hand costs, else the closed deck.
        const std::int32_t before = rummyPoints(arrangeRummyHand(seat.hand, m_wild), m_wild);
        // A joker is not taken from the open deck, the same rule play() holds the clients to.
        bool open = !m_openDeck.empty() && !isRummyJoker(m_openDeck.back(), m_wild);
        if (open)
        {
            std::vector<std::int32_t> with = seat.hand;
            with.push_back(m_openDeck.back());
            // Without the card it would throw away.
            std::int32_t best = before + 1;
            // Each of the cards is left out once in turn. Leaving out the open card gives back the
            // present hand, so the card is worth taking only when some other choice comes out
            // strictly lower.
            for (std::size_t i = 0; i < with.size(); ++i)
            {
                std::vector<std::int32_t> kept = with;
                kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
                best = std::min(best, rummyPoints(arrangeRummyHand(kept, m_wild), m_wild));
            }
            open = best < before;
        }
        if (open)
            drawOpen(s);
        else
            drawClosed(s);
        announceTurn(now);
        return;
    }
    // A hand that declares with one of its cards on the finish slot finishes.
    std::size_t worst = 0;
    // One above the cost given to a joker's discard minus nothing: both are 81, so a joker is not
    // picked here, and a hand without a better choice falls back to its first card.
    std::int32_t worstPoints = kWrongDeclarationPoints + 1;
    for (std::size_t i = 0; i < seat.hand.size(); ++i)
    {
        std::vector<std::int32_t> kept = seat.hand;
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        const std::int32_t points = isRummyJoker(seat.hand[i], m_wild)
                                        ? kWrongDeclarationPoints + 1
                                        : rummyPoints(arrangeRummyHand(kept, m_wild), m_wild);
        if (points < worstPoints)
        {
            worstPoints = points;
            worst = i;
        }
    }
    // At a limit of 12 the player finishes on its twelfth turn, with 11 discards behind it,
    // whatever the hand costs; this bounds the length of a deal.
    if (worstPoints == 0 || seat.turns + 1 >= m_config.scriptedTurnLimit)
        finish(s, worst, now);
    else
    {
        discard(s, worst);
        nextTurn(now);
    }
}

// Plays the least for a client whose time is over or whose connection is gone. While declaring,
// the hand is judged by the arrangement last sent and may well count as wrong.
void CRummyTable::timedOut(std::uint32_t s, Clock::time_point now)
{
    Seat& seat = m_seats[s];
    roomLog("rummy table " + std::to_string(m_config.id) + ": seat " + std::to_string(s) + " timed out");
    if (m_phase == Phase::Declaring)
    {
        declare(s, groupsOf(seat), now);
        return;
    }
    // The card drawn goes straight back.
    if (!seat.drawn)
        drawClosed(s);
    // Both draws put their card at the end of the hand, so the last place is the card just drawn.
    discard(s, seat.hand.size() - 1);
    nextTurn(now);
}

std::int32_t CRummyTable::wholeSeconds(int milliseconds)
{
    // Rounded up: the results' countdown reaches 0 as the next deal comes.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>((static_cast<std::int64_t>(milliseconds) + 999) / 1000, 0, 0x7fff));
}

std::uint32_t CRummyTable::dealsOfBatch() const
{
    if (m_config.gameType == 'V')
        return m_config.dealsPerBatch;
    // A pool has no fixed number of deals: it counts one more than the current deal while it goes
    // on and ends at the deal that closes it, so that its players' windows tell its last deal.
    if (m_config.gameType == 'W')
        return m_batchOver ? m_deal : m_deal + 1;
    return 1;
}

int CRummyTable::splitAnswerMs() const
{
    return m_config.splitAnswerMs > 0 ? m_config.splitAnswerMs : m_config.turnTimeoutMs;
}

int CRummyTable::resultsMs() const
{
    return m_config.resultsMs > 0 ? m_config.resultsMs : m_config.handPauseMs;
}

std::int32_t CRummyTable::pauseSeconds() const
{
    return wholeSeconds(resultsMs());
}

// A player that has stood up is not found, although the seat may still be held for the deal's
// settlement.
std::uint32_t CRummyTable::seatOf(int connection) const
{
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
        if (m_seats[s].used && m_seats[s].human && m_seats[s].connection == connection && m_seats[s].connected)
            return s;
    return kNone;
}

// Handles a client's move. A move accepted changes the table and returns at once; a refused one
// falls through to the end, where the player is given the turn again.
RoomResult CRummyTable::play(int connection, std::int32_t action, const std::vector<std::int32_t>& indexes)
{
    const std::uint32_t s = seatOf(connection);
    if (s == kNone)
        return {1, -1, "not seated here"};
    Seat& seat = m_seats[s];
    const bool turn = (m_phase == Phase::Turn || m_phase == Phase::Declaring) && m_active == s && seat.inDeal &&
                      !seat.dropped;
    if (!turn)
        return {1, -1, "not your turn"};
    // Deadlines are counted from the time of the last advance(), as the call brings no time of its
    // own.
    const Clock::time_point now = m_lastAdvance;
    std::vector<std::int32_t> cards;
    for (const std::int32_t index : indexes)
        if (index != -1)
            cards.push_back(index);
    const auto oneCard = [&]() -> std::optional<std::size_t>
    {
        // A missing card, several cards, or a place outside the hand give nothing, so discard()
        // and finish() get a valid place.
        if (cards.size() != 1 || cards.front() < 0 || static_cast<std::size_t>(cards.front()) >= seat.hand.size())
            return std::nullopt;
        return static_cast<std::size_t>(cards.front());
    };
    RoomResult refused{0, -1, ""};
    if (m_phase == Phase::Declaring)
    {
        if (action != kDeclare)
            refused = {1, -1, "declare the hand first"};
        else if (std::optional<RummyGroups> groups = groupsFromIndexes(seat.hand, indexes))
        {
            seat.arrangement = indexes;
            declare(s, *groups, now);
            return {0, -1, ""};
        }
        else
            refused = {1, -1, "a declaration names each card of the hand once"};
    }
    else if (action == kDrawClosed || action == kDrawOpen || action == kDrop)
    {
        // One draw a turn, and no drop after it: a hand can be dropped at the start of a turn.
        if (seat.drawn)
            refused = {1, -1, "already drawn"};
        else if (action == kDrop)
        {
            drop(s, now);
            return {0, -1, ""};
        }
        else if (action == kDrawOpen && m_openDeck.empty())
            refused = {1, -1, "the open deck is empty"};
        else if (action == kDrawOpen && isRummyJoker(m_openDeck.back(), m_wild))
            refused = {1, -1, "a joker cannot be taken from the open deck"};
        else
        {
            if (action == kDrawOpen)
                drawOpen(s);
            else
                drawClosed(s);
            ++m_counts.clientDraws;
            roomLog("rummy table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
                    " draws from the " + (action == kDrawOpen ? "open" : "closed") + " deck");
            // The same player goes on, now with discard and finish to choose from.
            announceTurn(now);
            return {0, -1, ""};
        }
    }
    else if (action == kDiscard || action == kFinish)
    {
        const std::optional<std::size_t> card = oneCard();
        if (!seat.drawn)
            refused = {1, -1, "draw first"};
        else if (!card)
            refused = {1, -1, "name one card of the hand"};
        else if (action == kDiscard)
        {
            // Read before discard() takes the card out, after which the place holds another card.
            const std::int32_t discarded = seat.hand[*card];
            discard(s, *card);
            ++m_counts.clientDiscards;
            // The latest ones are what a look at the table wants: a room left running keeps no more.
            if (m_counts.clientDiscarded.size() >= RummyTableView::kKeptDiscards)
                m_counts.clientDiscarded.erase(m_counts.clientDiscarded.begin());
            m_counts.clientDiscarded.push_back(discarded);
            roomLog("rummy table " + std::to_string(m_config.id) + ": player " +
                    std::to_string(seat.playerId) + " discards " + zad::test::handCardText(discarded));
            nextTurn(now);
            return {0, -1, ""};
        }
        else
        {
            finish(s, *card, now);
            return {0, -1, ""};
        }
    }
    else
        refused = {1, -1, "no rummy action " + std::to_string(action)};
    // The refused play leaves the turn with the player: the window gets its controls back.
    HandBuilder::TurnBounds bounds;
    // What is left of the time already running; m_nextAt is not moved, so refused moves gain no
    // time. The clamp covers a deadline that has just passed.
    bounds.seconds = static_cast<int>(std::clamp<long long>(
        std::chrono::duration_cast<std::chrono::seconds>(m_nextAt - now).count(), 0, m_config.turnTimeoutMs / 1000));
    bounds.actions = m_phase == Phase::Declaring ? std::vector<std::int32_t>{kDeclare}
                     : seat.drawn                ? std::vector<std::int32_t>{kDiscard, kFinish}
                                                 : std::vector<std::int32_t>{kDrop, kDrawClosed, kDrawOpen};
    for (auto& [client, view] : m_clientViews)
        if (client == s)
            view->turn(s, bounds);
    return refused;
}

// Takes the seat's commands, which unlike a move need no turn.
RoomResult CRummyTable::command(int connection, std::int32_t command, const std::vector<std::int32_t>& indexes)
{
    const std::uint32_t s = seatOf(connection);
    if (s == kNone)
        return {1, -1, "not seated here"};
    Seat& seat = m_seats[s];
    switch (command)
    {
        case 34:
            // Kept through the rest of the deal and used to count the hand if another player wins
            // or the time for declaring runs out. A list that does not fit leaves the earlier one
            // in place.
            if (!seat.inDeal || !groupsFromIndexes(seat.hand, indexes))
                return {1, -1, "an arrangement names each card of the hand once"};
            seat.arrangement = indexes;
            return {0, -1, ""};
        case 14:
            // The condition guards the count and the log, so that asking twice counts once.
            if (m_batchOver && seat.offeredNext && !seat.wantsNext)
            {
                ++m_counts.nextGamesAsked;
                roomLog("rummy table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
                        " asks for the next " + (m_config.gameType == 'V' ? "batch" : "pool"));
            }
            seat.wantsNext = true;
            return {0, -1, ""};
        case 15:
        case 16:
        {
            if (m_phase != Phase::Split || s >= m_shares.size() || m_shares[s] <= 0)
                return {1, -1, "no split is offered to you"};
            // The first answer stands. It is noted here, and advance() settles the offer once no
            // answer is missing.
            if (seat.answered)
                return {1, -1, "already answered"};
            seat.answered = true;
            seat.acceptedSplit = command == 15;
            each(
                [&](HandBuilder& view, std::uint32_t)
                {
                    view.seatFlags(s, kAnsweredFlag | (command == 15 ? kAcceptedFlag : 0u), 0);
                    view.rummyStage(kStateResults);
                });
            return {0, -1, ""};
        }
        default:
            // The seat's other options are taken as they come; the room's rules play the deal.
            return {0, -1, ""};
    }
}

// Gives the client its hand in the room's order together with its arrangement, whose numbers are
// places in that hand. Both are empty for a connection without a hand in the deal.
std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>> CRummyTable::storedCards(int connection) const
{
    for (const Seat& seat : m_seats)
        if (seat.used && seat.human && seat.connection == connection && seat.inDeal)
            return {seat.hand, seat.arrangement};
    return {};
}

// Marks the seat as away or back. startDeal() reads the mark, so the deal going on is not touched.
RoomResult CRummyTable::sitOut(int connection, bool away)
{
    const std::uint32_t s = seatOf(connection);
    if (s == kNone)
        return {1, -1, "not seated here"};
    Seat& seat = m_seats[s];
    if (seat.sittingOut == away)
        return {0, -1, ""};
    seat.sittingOut = away;
    roomLog("rummy table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
            (away ? " sits out at seat " : " is back at seat ") + std::to_string(s));
    // A hand the seat still holds in the deal going on is played for it to its end.
    const bool playing =
        seat.inDeal && !seat.dropped && (m_phase == Phase::Turn || m_phase == Phase::Declaring);
    const std::uint32_t second = away && !playing ? kSitOutStatusFlag : 0u;
    // Nothing is shown at a table of one player; its next state carries the seat as it is.
    if (m_view)
        each(
            [&](HandBuilder& view, std::uint32_t)
            {
                view.seatFlags(s, away ? Poker::CBaseSeat::kSittingOut : 0u, away ? 0u : Poker::CBaseSeat::kSittingOut);
                // The second argument sets flags and the third clears them, so the flag is cleared
                // for a player who is back and for one whose hand is still in play.
                view.seatSecondFlags(s, second, kSitOutStatusFlag & ~second);
                // Repeats the stage shown last, as the table itself has not moved on.
                view.rummyStage(m_shownState);
            });
    return {0, -1, ""};
}

// Gives the seat up at once while the table waits. Otherwise the seat is marked as gone and
// emptied by startDeal(), so that endDeal() can still charge it.
RoomResult CRummyTable::standUp(int connection)
{
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        Seat& seat = m_seats[s];
        if (!seat.used || !seat.human || seat.connection != connection || !seat.connected)
            continue;
        roomLog("rummy table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
                " stands up from seat " + std::to_string(s));
        // Leaving in the middle of a deal drops the hand.
        if (seat.inDeal && !seat.dropped && (m_phase == Phase::Turn || m_phase == Phase::Declaring))
            drop(s, m_lastAdvance);
        seat.connected = false;
        if (m_phase == Phase::Waiting)
        {
            seat = Seat{};
            showWaiting();
        }
        return {0, -1, ""};
    }
    return {1, -1, "not seated here"};
}

// An onlooker has no seat to give up; the refusal of standUp() is then of no interest.
void CRummyTable::disconnected(int connection)
{
    standUp(connection);
    unwatch(connection);
}

std::unique_ptr<Poker::CMessage> CRummyTable::tableState(std::uint32_t requestId) const
{
    std::vector<SeatedRow> rows;
    for (std::size_t s = 0; s < m_seats.size(); ++s)
    {
        const Seat& seat = m_seats[s];
        if (seat.used)
            rows.push_back({static_cast<std::uint32_t>(s), seat.playerId, seat.nick, seat.stack});
    }
    return makeTableStateReply(requestId, m_config.id, rows);
}

// Lists the cards of the deal wherever they lie, sorted so that two lists can be compared. After
// dealing to three players that is 39 in hands, 65 closed, 1 open and the wild card: 106. Hands
// that dropped are included, since their seats stay in the deal.
std::vector<std::int32_t> CRummyTable::cardsOfTheDeal() const
{
    std::vector<std::int32_t> cards = m_deck;
    cards.insert(cards.end(), m_openDeck.begin(), m_openDeck.end());
    for (const Seat& seat : m_seats)
        if (seat.inDeal)
            cards.insert(cards.end(), seat.hand.begin(), seat.hand.end());
    if (m_wild >= 0)
        cards.push_back(m_wild);
    if (m_finishCard >= 0)
        cards.push_back(m_finishCard);
    std::sort(cards.begin(), cards.end());
    return cards;
}

// Counts a seat whose client has gone until it is emptied.
std::uint32_t CRummyTable::playerCount() const
{
    return static_cast<std::uint32_t>(std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& seat) { return seat.used; }));
}

std::vector<std::pair<std::uint32_t, std::string>> CRummyTable::seatedPlayers() const
{
    std::vector<std::pair<std::uint32_t, std::string>> players;
    for (const Seat& seat : m_seats)
        if (seat.used)
            players.emplace_back(seat.playerId, seat.nick);
    return players;
}

RummyTableView CRummyTable::view() const
{
    RummyTableView view = m_counts;
    view.rummyState = m_shownState;
    // The pool and the stacks together, so that paying fees, prizes and points leaves the sum as
    // it was.
    view.money = m_pool;
    for (const Seat& seat : m_seats)
    {
        if (!seat.used)
            continue;
        // The hand of the first client's seat that holds one.
        if (seat.human && seat.inDeal && view.clientHand.empty())
            view.clientHand = seat.hand;
        view.money += seat.stack;
        view.clientsSeated += seat.human && seat.connected ? 1 : 0;
        view.clientsSittingOut += seat.human && seat.connected && seat.sittingOut ? 1 : 0;
    }
    return view;
}

// Empties the builders into the outgoing list: a client's view to its own connection, the
// onlookers' view to the other followers.
void CRummyTable::flush(std::vector<Outgoing>& out)
{
    std::vector<int> ownView;
    for (auto& [s, view] : m_clientViews)
    {
        const Seat& seat = m_seats[s];
        // Taken even for a seat that has gone, so its messages do not pile up; they are then
        // dropped.
        auto messages = view->take();
        if (!seat.used || !seat.human || !seat.connected)
            continue;
        ownView.push_back(seat.connection);
        for (auto& message : messages) out.push_back({seat.connection, std::move(message)});
    }
    if (!m_view)
        return;
    for (auto& message : m_view->take())
        for (const int watcher : m_watchers)
            if (std::find(ownView.begin(), ownView.end(), watcher) == ownView.end())
                out.push_back({watcher, message->clone()});
}

// Does what is due at this time, one step of the current phase at most, and returns the messages
// to send, including those queued by the calls since the last one.
std::vector<Outgoing> CRummyTable::advance(Clock::time_point now)
{
    m_lastAdvance = now;
    std::vector<Outgoing> out;
    try
    {
        switch (m_phase)
        {
            case Phase::Waiting:
                if (now >= m_nextAt)
                    startDeal(now);
                break;
            case Phase::Turn:
            case Phase::Declaring:
            {
                const Seat& seat = m_seats[m_active];
                // A client that is gone is played for at once; one that is there has its time.
                if (seat.human && (!seat.connected || now >= m_nextAt))
                    timedOut(m_active, now);
                else if (!seat.human && now >= m_nextAt)
                    scriptedStep(m_active, now);
                break;
            }
            case Phase::Results:
            {
                if (m_resultsAgainAt)
                {
                    // Nothing else is looked at until a split pool's results have come again, so a
                    // request for the next pool made meanwhile takes effect after that.
                    if (now < *m_resultsAgainAt)
                        break;
                    m_resultsAgainAt.reset();
                    each([](HandBuilder& view, std::uint32_t) { view.rummyStage(kStateResults); });
                    break;
                }
                // A batch or pool that is over goes on once every client asked for the next one,
                // or when the question's time is over without the clients that did not.
                const bool asking = m_config.gameType != 'A' && m_batchOver;
                // The flag closes the question early; a pause without a question runs its full
                // time.
                if (!(asking && (everyClientAsked() || m_questionTimeOver)) && now < m_nextAt)
                    break;
                if (asking)
                {
                    m_questionTimeOver = false;
                    removeClientsThatStay();
                }
                // Set before startDeal(), so that a deal that cannot start leaves the table
                // waiting and trying again.
                m_phase = Phase::Waiting;
                startDeal(now);
                break;
            }
            case Phase::Split:
            {
                if (now >= m_nextAt)
                {
                    // The scripted players take the split.
                    bool told = false;
                    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
                        if (s < m_shares.size() && m_shares[s] > 0 && !m_seats[s].human && !m_seats[s].answered)
                        {
                            m_seats[s].answered = true;
                            m_seats[s].acceptedSplit = true;
                            each([&](HandBuilder& view, std::uint32_t)
                                 { view.seatFlags(s, kAnsweredFlag | kAcceptedFlag, 0); });
                            told = true;
                        }
                    if (told)
                        each([](HandBuilder& view, std::uint32_t) { view.rummyStage(kStateResults); });
                    // The scripted answers are given once; from here the deadline alone is left to
                    // wait for.
                    m_nextAt = m_splitUntil;
                }
                bool all = true;
                for (std::uint32_t s = 0; s < m_seats.size(); ++s)
                    if (s < m_shares.size() && m_shares[s] > 0)
                        all = all && m_seats[s].answered;
                if (all || now >= m_splitUntil)
                    settleSplit(now);
                break;
            }
        }
        // The notices go ahead of the views' messages, so a removed client hears of leaving before
        // the next deal is shown.
        for (Outgoing& notice : m_notices) out.push_back(std::move(notice));
        m_notices.clear();
        flush(out);
    }
    catch (const std::exception& error)
    {
        roomLog("rummy table " + std::to_string(m_config.id) + ": deal " + std::to_string(m_gameId) +
                " abandoned: " + error.what());
        // A half-told deal is not sent. The seats and their stacks stay, the views and the deal
        // go, and the table tries a new deal after the pause.
        out.clear();
        m_notices.clear();
        m_resultsAgainAt.reset();
        for (Seat& seat : m_seats) seat.inDeal = false;
        m_view.reset();
        m_clientViews.clear();
        m_phase = Phase::Waiting;
        m_nextAt = now + std::chrono::milliseconds(m_config.handPauseMs);
    }
    return out;
}

}  // namespace zad::localroom
