/*
 * Plays a poker or rummy hand step by step and writes the messages one client at the table would
 * receive. A step checks its arguments, changes the full state in Impl, where the cards are known,
 * queues animation events and usually ends in send(), which appends a copy with the hidden cards
 * masked. start() divides the set-up calls from the steps of play, and finish() ends those. Some
 * calls change the state without sending, so their effect travels with the next message. A call
 * that does not fit throws std::invalid_argument. build() hands over the result and resets the
 * builder, while take() removes just the messages and lets the hand go on.
 */
#include "tests/support/hand_builder.h"

#include <algorithm>
#include <set>
#include <iterator>
#include <utility>

#include "base/string_utf8.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/player_in_tournament_info.h"
#include "tests/support/game_room.h"

namespace zad::test
{

using Poker::CAnimationEvent;
using Event = Poker::CAnimationEvent;
using Poker::CBaseSeat;
using Poker::CClientGameState;
using Poker::CClientGameStateBase;
using Poker::CClientSeat;
using Poker::CMessage;
using Poker::CRummyClientGameState;
using zad::base::CStringUtf8;

namespace
{

// Player actions.
enum : std::int32_t
{
    // These values go out as the action of kPlayerAction events, and HandArchive::actions() turns
    // the same numbers into words (8 is "bets"), so the two lists must stay in step.
    kFold = 1,
    kCheck = 2,
    kCall = 3,
    kAnte = 4,
    kBringIn = 5,
    kSmallBlind = 6,
    kBigBlind = 7,
    kBet = 8,
    kRaise = 9,
    kShowCards = 10,
    kMuck = 11,
    kDrawCards = 18,
    kSitOut = 13,
    kStraddle = 25,
    kAllIn = 28,
    kRummyDeclare = 30,
    kRummyDiscard = 31,
    kRummyDrawOpen = 33,
    kRummyDrawClosed = 34,
    kRummyDrop = 32,
};

// Amounts stay far below the 64-bit range, so that no sum of them can overflow.
constexpr std::int64_t kMaxAmount = 1000000000000000LL;
// Keeps seat indexes at 0 to 9, well below kNoSeat, so that value can never name a real seat.
constexpr std::size_t kMaxSeats = 10;
constexpr std::uint8_t kNoSeat = 255;

std::string amountText(std::int64_t amount)
{
    return std::to_string(amount);
}

std::string text(const CStringUtf8& value)
{
    // Built with the size, so a zero byte inside the text does not cut it short.
    return std::string(value.c_str(), value.size());
}

CAnimationEvent makeEvent(std::int32_t type, std::uint32_t seat, std::int32_t action = 0,
                          std::int64_t funds = 0, std::int64_t extraFunds = 0)
{
    CAnimationEvent event(type);
    event.m_seatIdx = seat;
    event.m_action = action;
    event.m_funds = funds;
    event.m_extraFunds = extraFunds;
    return event;
}

// Decides whether a seat is sent as changed, so a seat field missing here could change without the
// client being told. A new field of the seat belongs in this list.
bool sameSeat(const CClientSeat& a, const CClientSeat& b)
{
    // kChanged is left out on both sides: it is the outcome of the last comparison and not part of
    // what the seat holds.
    return (a.flags & ~CBaseSeat::kChanged) == (b.flags & ~CBaseSeat::kChanged) && a.flags2 == b.flags2 &&
           a.cash == b.cash && a.bet == b.bet && a.ante == b.ante && a.points == b.points &&
           a.spentSec == b.spentSec && a.lvl == b.lvl && a.code == b.code &&
           a.cards.cards() == b.cards.cards() && a.cards.parts() == b.cards.parts() &&
           a.secondCards.cards() == b.secondCards.cards() && a.clientFlags == b.clientFlags && a.id == b.id &&
           a.pei == b.pei && a.ec == b.ec && a.nk == b.nk && a.avt == b.avt && a.pr == b.pr && a.dn == b.dn &&
           a.playerCountryId == b.playerCountryId && a.insFee == b.insFee && a.insClaim == b.insClaim &&
           a.wc == b.wc;
}

std::uint32_t parseUnsigned(const std::string& field, const std::string& value, std::uint32_t max)
{
    // Allowing digits alone shuts out the signs and spaces that stoull would accept. Ten digits
    // are enough for 4294967295, and the largest such number, 9999999999, still fits 64 bits and
    // is then refused by the limit.
    if (value.empty() || value.size() > 10 ||
        !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw std::invalid_argument("seat field " + field + ": \"" + value + "\" is not a number");
    const unsigned long long number = std::stoull(value);
    if (number > max)
        throw std::invalid_argument("seat field " + field + ": " + value + " is above " +
                                    std::to_string(max));
    return static_cast<std::uint32_t>(number);
}

}  // namespace

// The code is rank * 4 + suit, with the ranks from 2 to A as 0 to 12 and the suits in the order c,
// d, h, s. So "2c" is 0, "Ah" is 12 * 4 + 2 = 50 and "As" is 51.
std::int32_t handCardCode(const std::string& card)
{
    // The hidden card has a code of its own, -1, which takeCard() and the card searches refuse.
    if (card == "??")
        return -1;
    if (card == "Joker")
        return 52;
    // Two characters are the normal form; a third is needed for "10h".
    if (card.size() < 2 || card.size() > 3)
        throw std::invalid_argument("\"" + card + "\" is not a card");
    static const std::string kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    static const std::string kSuits = "cdhs";
    std::string rank = card.substr(0, card.size() - 1);
    if (rank == "T")
        rank = "10";
    const auto suit = kSuits.find(card.back());
    for (std::int32_t r = 0; r < 13; ++r)
    {
        // An unknown suit matches no rank here, so it ends in the same exception as an unknown
        // rank.
        if (kRanks[r] == rank && suit != std::string::npos)
            return r * 4 + static_cast<std::int32_t>(suit);
    }
    throw std::invalid_argument("\"" + card + "\" is not a card");
}

// The reverse of handCardCode(): 50 gives rank 50 >> 2 = 12 and suit 50 & 3 = 2, which is "Ah".
// Tens are written with T, which handCardCode() accepts as well.
std::string handCardText(std::int32_t code)
{
    if (code == -1)
        return "??";
    // Four codes share this text, and handCardCode() reads it back as 52, so 53 to 55 do not
    // survive a round trip.
    if (code >= 52 && code <= 55)
        return "Joker";
    // Keeps codes outside the deck from indexing past the rank table below; 60 becomes "?60".
    if (code < 0 || code > 55)
        return "?" + std::to_string(code);
    static const char* const kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K", "A"};
    return std::string(kRanks[code >> 2]) + "cdhs"[code & 3];
}

// Pushing a message gives up its ownership. Copies let one hand be played any number of times.
std::vector<std::unique_ptr<CMessage>> Hand::cloneMessages() const
{
    std::vector<std::unique_ptr<CMessage>> copies;
    copies.reserve(messages.size());
    for (const auto& message : messages) copies.push_back(message->clone());
    return copies;
}

// Holds the hand twice: `state` as it really is, and `lastSent` as the client last saw it. Steps
// work on the first, and send() derives the second from it.
struct HandBuilder::Impl
{
    std::string name;
    char gameType = 'H';
    char potType = 'L';
    std::uint32_t tableId = 1;
    std::uint32_t gameId = 1;
    std::uint32_t tournId = 0;
    std::uint32_t tournLevel = 0;
    std::int64_t smallBlind = 0;
    std::int64_t bigBlind = 0;
    std::uint32_t clientSeat = kNoSeat;
    std::uint32_t dealer = kNoSeat;

    std::unique_ptr<CClientGameStateBase> state;  // every card known
    // Runs parallel to the cards of each seat, so a step that adds or removes a card must do the
    // same here. Otherwise visibleState() would mask the wrong card.
    std::vector<std::vector<bool>> faceUp;        // per seat and card: seen by every player
    // One mark per seat that opens its whole hand to the other players, whatever faceUp says.
    std::vector<bool> shown;
    std::map<std::int32_t, int> dealt;  // card -> times dealt

    std::unique_ptr<CClientGameStateBase> lastSent;  // as the client saw it
    bool started = false;
    bool finished = false;
    // Makes the next state give all seats as changed. It is true for the first message and again
    // after join().
    bool fullNext = true;
    std::vector<CAnimationEvent> events;

    struct Finisher
    {
        std::uint32_t playerId;
        std::uint32_t entry;
        std::string nick;
        std::int32_t place;
        std::int64_t prize;
    };
    // Places wait here until finish(), so that they go out after the hand's last state.
    std::vector<Finisher> finishers;

    std::vector<std::unique_ptr<CMessage>> messages;
    HandExpectations expect;

    // The game letter decides which class of state seats() creates, and also how many copies of a
    // card takeCard() allows.
    bool rummy() const { return gameType == 'A' || gameType == 'V' || gameType == 'W'; }

    CClientGameStateBase& table()
    {
        // Steps that need seats go through here and get an exception in place of a null pointer.
        if (!state)
            throw std::invalid_argument("the table has no seats yet (\"seats\" comes first)");
        return *state;
    }
    // Gives null at a rummy table and also before the seats are set, so callers can use it as a
    // test of the kind of table.
    CClientGameState* poker() { return dynamic_cast<CClientGameState*>(state.get()); }
    // Some steps call this just for its exception, to refuse a poker table before they change
    // anything.
    CRummyClientGameState& rummyState()
    {
        auto* rummyTable = dynamic_cast<CRummyClientGameState*>(state.get());
        if (rummyTable == nullptr)
            throw std::invalid_argument("a rummy step at a poker table");
        return *rummyTable;
    }

    // Passes between start() and finish() alone. Calls meant for after the hand, such as leave(),
    // test `finished` themselves.
    void needStarted(const char* what) const
    {
        if (!started)
            throw std::invalid_argument(std::string(what) + " before the hand starts");
        if (finished)
            throw std::invalid_argument(std::string(what) + " after the hand is over");
    }
    void needSetUp(const char* what) const
    {
        if (started)
            throw std::invalid_argument(std::string(what) + " after the hand has started");
    }
    // The first of three checks built on each other: seatAt() wants a valid index, player() an
    // occupied seat, and inHand() a player who still takes part.
    CClientSeat& seatAt(std::uint32_t index)
    {
        if (index >= table().seats.size())
            throw std::invalid_argument("seat " + std::to_string(index) + " is out of range (" +
                                        std::to_string(table().seats.size()) + " seats)");
        return table().seats[index];
    }
    CClientSeat& player(std::uint32_t index)
    {
        CClientSeat& seat = seatAt(index);
        if (seat.id == 0)
            throw std::invalid_argument("seat " + std::to_string(index) + " is empty");
        return seat;
    }
    CClientSeat& inHand(std::uint32_t index)
    {
        CClientSeat& seat = player(index);
        // A folded seat keeps its kInHand flag, so both flags are tested.
        if ((seat.flags & CBaseSeat::kInHand) == 0 || (seat.flags & CBaseSeat::kFolded) != 0)
            throw std::invalid_argument("seat " + std::to_string(index) + " is not in the hand");
        return seat;
    }
    static void checkAmount(std::int64_t amount)
    {
        // Zero passes here. Steps that need chips to move test for that on their own.
        if (amount < 0 || amount > kMaxAmount)
            throw std::invalid_argument("amount " + amountText(amount) + " is out of range");
    }
    // Turns a card's text into its code and counts it as dealt. Cards that leave a hand are not
    // uncounted, so in poker a discarded card cannot come back in the same hand.
    std::int32_t takeCard(const std::string& card)
    {
        const std::int32_t code = handCardCode(card);
        if (code < 0)
            throw std::invalid_argument("the dealer needs a known card, not \"" + card + "\"");
        // Rummy plays with two decks.
        const int decks = rummy() ? 2 : 1;
        // With two decks the same rank and suit may come twice, and a third copy is refused.
        if (dealt[code] >= decks)
            throw std::invalid_argument("card " + card + " is dealt " + (decks == 1 ? "twice" : "too often"));
        ++dealt[code];
        return code;
    }

    // The player acts: the turn ends when it was theirs.
    void playerAction(std::uint32_t seat, std::int32_t action, std::int64_t funds)
    {
        events.push_back(makeEvent(Event::kPlayerAction, seat, action, funds));
        // A player may act out of turn, as with a blind, and the turn of another seat then stays
        // as it is.
        if (table().activeIdx == seat)
        {
            table().activeIdx = CClientGameStateBase::kNoSeat;
            table().secPerMove = 0;
            table().secTimeBank = 0;
        }
    }

    // A pot pays a seat: a win (the table state becomes show down) or an uncalled bet going back.
    void payOut(std::uint32_t seat, std::int64_t amount, std::uint32_t pot, bool uncalled)
    {
        checkAmount(amount);
        // An uncalled bet goes back to its player even when that player folded: a small blind that
        // folds to a big blind all in for less gets back what the all-in did not cover.
        CClientSeat& chair = uncalled ? player(seat) : inHand(seat);
        CClientGameStateBase& state = table();
        if (amount == 0)
            throw std::invalid_argument("paying 0 pays nothing");
        // The desk's total is checked first, then the single pot, so neither can go below zero.
        if (amount > state.desk.pot())
            throw std::invalid_argument("the pot holds " + amountText(state.desk.pot()) + ", not " +
                                        amountText(amount));
        if (auto* game = poker())
        {
            // Pot 0 exists once collect() has run, and further ones once pots() has split it.
            // Paying before that ends here.
            if (pot >= game->sidePots.size())
                throw std::invalid_argument("there is no pot " + std::to_string(pot));
            if (amount > game->sidePots[pot])
                throw std::invalid_argument("pot " + std::to_string(pot) + " holds " +
                                            amountText(game->sidePots[pot]) + ", not " + amountText(amount));
            // The side pot and the desk's total drop by the same amount, which keeps their sums
            // equal, as pots() requires.
            game->sidePots[pot] -= amount;
        }
        else if (pot != 0)
            throw std::invalid_argument("a rummy table has one pot");
        state.desk.moveFundsFromPot(amount);
        chair.cash += amount;
        // For this event the action field carries the number of the pot that pays.
        CAnimationEvent toPlayer = makeEvent(Event::kPotToPlayer, seat, static_cast<std::int32_t>(pot), amount);
        CAnimationEvent toCash = makeEvent(Event::kPotToCash, seat, 0, amount, amount);
        // An uncalled bet adds no win event and leaves the table state and the turn alone, so the
        // hand can go on after it.
        if (uncalled)
        {
            // The client tells an uncalled bet by this mark.
            toPlayer.m_highCMnemoU = "UB";
            toCash.m_highCMnemoU = "UB";
            events.push_back(toPlayer);
            events.push_back(toCash);
        }
        else
        {
            // Raises the state to show down but does not set it back, so a second pot can be won
            // in the same stage.
            if (state.tableState < 2)
                state.tableState = 2;
            state.activeIdx = CClientGameStateBase::kNoSeat;
            events.push_back(toPlayer);
            events.push_back(makeEvent(Event::kPlayerWin, seat, 0, amount));
            events.push_back(toCash);
        }
        send();
    }

    void moveToBet(std::uint32_t index, std::int64_t amount, bool ante)
    {
        checkAmount(amount);
        CClientSeat& seat = inHand(index);
        // Checked before anything moves, so a stack cannot go below zero.
        if (amount > seat.cash)
            throw std::invalid_argument("seat " + std::to_string(index) + " has " + amountText(seat.cash) +
                                        ", not " + amountText(amount));
        if (amount == 0)
            return;
        seat.cash -= amount;
        // Antes are kept apart from bets and return before maxBet is touched, so an ante does not
        // raise what others have to call.
        if (ante)
        {
            seat.ante += amount;
            events.push_back(makeEvent(Event::kChangeAnte, index, 0, amount));
            return;
        }
        seat.bet += amount;
        events.push_back(makeEvent(Event::kChangeBet, index, 0, amount));
        // Just a larger bet moves the maximum: after bets of 20 and 40 it is 40, and an all-in
        // that reaches 30 leaves it there.
        if (auto* game = poker())
            game->maxBet = std::max(game->maxBet, seat.bet);
    }

    // What the client may see: the other players' hidden cards are unknown, and seats that did
    // not change since the last state go as unchanged.
    std::unique_ptr<CClientGameStateBase> visibleState() const
    {
        // The masking works on a copy, so the true cards stay in `state`.
        auto visible = state->clone();
        for (std::size_t s = 0; s < visible->seats.size(); ++s)
        {
            CClientSeat& seat = visible->seats[s];
            // The client's own cards and those of seats that showed are left open. Without a
            // client seat the index matches no seat, and the result is the watchers' view.
            if (s != clientSeat && !shown[s])
            {
                std::vector<std::int32_t> codes = seat.cards.cards();
                // Bounded by both lists, because after leave() a seat has no cards while its old
                // marks remain.
                for (std::size_t c = 0; c < codes.size() && c < faceUp[s].size(); ++c)
                {
                    if (!faceUp[s][c])
                        codes[c] = -1;
                }
                // A seat holding Ah face up and Kd face down goes out as 50 and -1: the number of
                // cards stays visible, the hidden value does not.
                seat.cards.assign(codes);
            }
            // Compares the masked seat with the masked seat sent before. A hidden card replaced by
            // another is -1 both times, so the cards alone do not mark the seat as changed.
            const bool full = fullNext || !lastSent || !sameSeat(seat, lastSent->seats[s]);
            if (full)
                seat.flags |= CBaseSeat::kChanged;
            else
                seat.flags &= ~CBaseSeat::kChanged;
        }
        return visible;
    }

    // The state last sent, every seat given whole and no events: what a connection that starts
    // following the table in the middle of the hand is sent first. Null before the first state.
    std::unique_ptr<CMessage> stateSoFar() const
    {
        if (!lastSent)
            return nullptr;
        // Made from the last sent state and not from the current one, so changes that no message
        // has carried yet stay out.
        auto whole = lastSent->clone();
        for (CClientSeat& seat : whole->seats)
            seat.flags |= CBaseSeat::kChanged;
        return stateMessage(*whole);
    }

    static std::unique_ptr<CMessage> stateMessage(const CClientGameStateBase& visible)
    {
        std::unique_ptr<CMessage> message;
        // The message kind follows from the class of the state, which seats() fixed. The events
        // are left empty for the caller to fill.
        if (auto* rummyTable = dynamic_cast<const CRummyClientGameState*>(&visible))
        {
            message = GameRoom::create("RummyGameState");
            message->holderAs<Poker::CSelfHolder<CRummyClientGameState>>("gameState").setValue(*rummyTable);
        }
        else
        {
            message = GameRoom::create("GameState");
            message->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState")
                .setValue(dynamic_cast<const CClientGameState&>(visible));
        }
        return message;
    }

    void send()
    {
        // The comparison in visibleState() needs the previous lastSent, so that is replaced after
        // the message is built.
        auto visible = visibleState();
        std::unique_ptr<CMessage> message = stateMessage(*visible);
        message->holderAs<Poker::CVectorFieldDescriptor<CAnimationEvent>::Holder>("events").setValues(events);
        // Emptied so that an event travels in one message and does not repeat in the next.
        events.clear();
        messages.push_back(std::move(message));
        lastSent = std::move(visible);
        fullNext = false;
    }

    void sendPlaces()
    {
        // Hands without finishers, cash hands among them, get no places message.
        if (finishers.empty())
            return;
        auto message = GameRoom::create("PlayersLeftTournament");
        GameRoom::setField(*message, "tournamentId", std::to_string(tournId));
        auto& players =
            message->holderAs<Poker::CVectorFieldDescriptor<Poker::CPlayerInTournamentInfo>::Holder>(
                "players");
        for (const Finisher& finisher : finishers)
        {
            Poker::CPlayerInTournamentInfo info;
            info.m_id = finisher.playerId;
            info.m_tournamentId = tournId;
            info.m_plEntryIdx = finisher.entry;
            info.m_nick = CStringUtf8(finisher.nick.c_str(), finisher.nick.size());
            info.m_place = finisher.place;
            info.m_placeTo = finisher.place;
            info.m_outLevel = static_cast<std::int32_t>(tournLevel);
            info.m_tableId = tableId;
            info.m_mainPrizeAmount = finisher.prize;
            players.append(std::move(info));
        }
        messages.push_back(std::move(message));
        // Cleared after sending, so a place given after finish() goes out alone in a message of
        // its own.
        finishers.clear();
    }
};

HandBuilder::HandBuilder() : m_impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
HandBuilder::~HandBuilder() = default;

HandBuilder& HandBuilder::name(std::string text)
{
    m_impl->name = std::move(text);
    return *this;
}

HandBuilder& HandBuilder::game(char gameType)
{
    m_impl->needSetUp("game");
    // The seats have already fixed the class of the state, and a new letter could then disagree
    // with it.
    if (m_impl->state)
        throw std::invalid_argument("the game comes before the seats");
    // Lets through the characters from '!' to '~', so a space or a control character is refused.
    if (gameType <= ' ' || gameType > '~')
        throw std::invalid_argument("game type must be one printable letter");
    m_impl->gameType = gameType;
    return *this;
}

HandBuilder& HandBuilder::potType(char type)
{
    m_impl->needSetUp("pot type");
    if (type <= ' ' || type > '~')
        throw std::invalid_argument("pot type must be one printable letter");
    m_impl->potType = type;
    return *this;
}

HandBuilder& HandBuilder::table(std::uint32_t tableId)
{
    m_impl->needSetUp("table");
    m_impl->tableId = tableId;
    return *this;
}

HandBuilder& HandBuilder::gameId(std::uint32_t id)
{
    m_impl->needSetUp("game id");
    // HandArchive::record() skips states with id 0, so a hand with that id would leave no trace
    // there.
    if (id == 0)
        throw std::invalid_argument("game id 0 names no game");
    m_impl->gameId = id;
    return *this;
}

HandBuilder& HandBuilder::tournament(std::uint32_t tournId, std::uint32_t level)
{
    m_impl->needSetUp("tournament");
    if (tournId == 0)
        throw std::invalid_argument("tournament id 0 names no tournament");
    if (level > 255)
        throw std::invalid_argument("tournament level " + std::to_string(level) + " is above 255");
    m_impl->tournId = tournId;
    m_impl->tournLevel = level;
    return *this;
}

HandBuilder& HandBuilder::seats(std::size_t count)
{
    m_impl->needSetUp("seats");
    if (m_impl->state)
        throw std::invalid_argument("the seats are already set");
    if (count < 2 || count > kMaxSeats)
        throw std::invalid_argument("a table has 2 to " + std::to_string(kMaxSeats) + " seats, not " +
                                    std::to_string(count));
    // Poker and rummy states are different classes, which is why game() has to come before this
    // call.
    if (m_impl->rummy())
        m_impl->state = std::make_unique<CRummyClientGameState>(count);
    else
        m_impl->state = std::make_unique<CClientGameState>(count);
    // visibleState() indexes both lists by seat, so they get one entry per seat here.
    m_impl->faceUp.assign(count, {});
    m_impl->shown.assign(count, false);
    return *this;
}

// Moves no chips. The small blind becomes the poker table's first stepFunds in start(), and the
// blinds themselves are posted with post().
HandBuilder& HandBuilder::blinds(std::int64_t small, std::int64_t big)
{
    m_impl->needSetUp("blinds");
    Impl::checkAmount(small);
    Impl::checkAmount(big);
    m_impl->smallBlind = small;
    m_impl->bigBlind = big;
    return *this;
}

HandBuilder& HandBuilder::sit(std::uint32_t seat, std::uint32_t playerId, const std::string& nick,
                              std::int64_t cash)
{
    m_impl->needSetUp("sit");
    CClientSeat& chair = m_impl->seatAt(seat);
    if (chair.id != 0)
        throw std::invalid_argument("seat " + std::to_string(seat) + " is taken");
    // Id 1 marks an unchanged seat on the wire.
    if (playerId < 2)
        throw std::invalid_argument("player id " + std::to_string(playerId) +
                                    " is reserved (ids start at 2)");
    // The id identifies a player throughout the hand, so one id cannot take two seats.
    for (const auto& other : m_impl->state->seats)
    {
        if (other.id == playerId)
            throw std::invalid_argument("player " + std::to_string(playerId) + " already sits here");
    }
    if (nick.empty() || nick.size() > 64)
        throw std::invalid_argument("a nick has 1 to 64 bytes");
    Impl::checkAmount(cash);
    chair.id = playerId;
    chair.nk = CStringUtf8(nick.c_str(), nick.size());
    chair.cash = cash;
    // The seat takes part at once, so inHand() accepts it as soon as the hand starts.
    chair.flags = CBaseSeat::kInHand;
    return *this;
}

HandBuilder& HandBuilder::seatField(std::uint32_t seat, const std::string& field, const std::string& value)
{
    m_impl->needSetUp("seat field");
    CClientSeat& chair = m_impl->player(seat);
    // Numbers go through parseUnsigned() with a limit per field. "flags" replaces the whole value,
    // kInHand from sit() included, so that bit must be given again if the seat is to play.
    // kChanged is stripped, since visibleState() decides it for each message.
    if (field == "dn")
        chair.dn = CStringUtf8(value.c_str(), value.size());
    else if (field == "pei")
        chair.pei = parseUnsigned(field, value, 255);
    else if (field == "ec")
        chair.ec = parseUnsigned(field, value, 255);
    else if (field == "lvl")
        chair.lvl = parseUnsigned(field, value, 0xFFFFFFFFu);
    else if (field == "avt")
        chair.avt = parseUnsigned(field, value, 0xFFFFFFFFu);
    else if (field == "pr")
        chair.pr = parseUnsigned(field, value, 0xFFFFFFFFu);
    else if (field == "playerCountryId")
        chair.playerCountryId = parseUnsigned(field, value, 0xFFFFFFFFu);
    else if (field == "flags")
        chair.flags = parseUnsigned(field, value, 0xFFFFFFFFu) & ~CBaseSeat::kChanged;
    else if (field == "flags2")
        chair.flags2 = parseUnsigned(field, value, 0xFFFFFFFFu);
    else if (field == "code")
    {
        // The byte is read as unsigned for the test, because a char above 127 may be negative.
        if (value.size() != 1 || static_cast<unsigned char>(value[0]) > 127)
            throw std::invalid_argument("seat field code is one ASCII character");
        chair.code = value[0];
    }
    else
        throw std::invalid_argument("no seat field \"" + field + "\"");
    return *this;
}

HandBuilder& HandBuilder::client(std::uint32_t seat)
{
    m_impl->needSetUp("client");
    // Called for its check alone: the client must be a seated player. Without this call the hand
    // is recorded as a watcher sees it.
    m_impl->player(seat);
    m_impl->clientSeat = seat;
    return *this;
}

HandBuilder& HandBuilder::button(std::uint32_t seat)
{
    m_impl->seatAt(seat);
    // Before the start the seat is just remembered for start() to use; later the move is sent as
    // an event of its own.
    if (!m_impl->started)
    {
        m_impl->dealer = seat;
        return *this;
    }
    // The hand has started at this point, so this refuses just a move after the end.
    m_impl->needStarted("button");
    m_impl->table().dealerIdx = seat;
    m_impl->events.push_back(makeEvent(Event::kChangeDealer, seat));
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::start()
{
    m_impl->needSetUp("start");
    CClientGameStateBase& state = m_impl->table();
    std::size_t players = 0;
    // Counts occupied seats; the game needs two players, not merely two chairs.
    for (const auto& seat : state.seats) players += seat.id != 0 ? 1 : 0;
    if (players < 2)
        throw std::invalid_argument("a hand needs two players, the table has " + std::to_string(players));
    state.tableState = 1;
    state.gameType = static_cast<unsigned char>(m_impl->gameType);
    state.potType = static_cast<unsigned char>(m_impl->potType);
    state.tableId = m_impl->tableId;
    state.gameId = m_impl->gameId;
    state.tournId = m_impl->tournId;
    state.tournLevel = m_impl->tournLevel;
    state.dealerIdx = m_impl->dealer;
    state.clientIdx = m_impl->clientSeat;
    // Without a client the index is kNoSeat, which lies past the seats and must not be used to
    // read one.
    if (m_impl->clientSeat != kNoSeat)
        state.playerEntryIdx = state.seats[m_impl->clientSeat].pei;
    // Holds until a turn() brings a step of its own.
    if (auto* game = m_impl->poker())
        game->stepFunds = m_impl->smallBlind;
    m_impl->started = true;
    // The first state has nothing to be compared with, so all its seats go out whole.
    m_impl->fullNext = true;
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::post(std::uint32_t seat, const std::string& kind, std::int64_t amount)
{
    m_impl->needStarted("post");
    std::int32_t action = 0;
    if (kind == "sb")
        action = kSmallBlind;
    else if (kind == "bb")
        action = kBigBlind;
    else if (kind == "ante")
        action = kAnte;
    else if (kind == "bringin")
        action = kBringIn;
    else if (kind == "straddle")
        action = kStraddle;
    else
        throw std::invalid_argument("no blind \"" + kind + "\" (sb, bb, ante, bringin, straddle)");
    if (amount <= 0)
        throw std::invalid_argument("a " + kind + " of " + amountText(amount) + " posts nothing");
    m_impl->inHand(seat);
    // The action event is queued before the chips move, so the client meets the post first and the
    // changed bet after it.
    m_impl->playerAction(seat, action, amount);
    // An ante goes to the seat's ante and the other kinds to its bet.
    m_impl->moveToBet(seat, amount, action == kAnte);
    if (auto* game = m_impl->poker())
    {
        // The client learns the blinds' seats from the state; antes, bring-ins and straddles leave
        // these indexes alone.
        if (action == kSmallBlind)
            game->sbIdx = seat;
        else if (action == kBigBlind)
            game->bbIdx = seat;
    }
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::deal(std::uint32_t seat, const std::vector<std::string>& cards, bool faceUp)
{
    m_impl->needStarted("deal");
    CClientSeat& chair = m_impl->inHand(seat);
    if (cards.empty())
        throw std::invalid_argument("deal needs at least one card");
    if (chair.cards.cardCount() + cards.size() > 52)
        throw std::invalid_argument("seat " + std::to_string(seat) + " cannot hold that many cards");
    // One event per card, naming the seat but not the card. The card itself travels in the seat's
    // state, where visibleState() can mask it.
    for (const std::string& card : cards)
    {
        chair.cards.appendCards({m_impl->takeCard(card)});
        m_impl->faceUp[seat].push_back(faceUp);
        m_impl->events.push_back(makeEvent(Event::kCardToPlayer, seat));
    }
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::turn(std::uint32_t seat)
{
    return turn(seat, TurnBounds{});
}

HandBuilder& HandBuilder::turn(std::uint32_t seat, const TurnBounds& bounds)
{
    m_impl->needStarted("turn");
    m_impl->inHand(seat);
    CClientGameStateBase& state = m_impl->table();
    state.activeIdx = seat;
    // A negative time becomes 0 before the conversion, which would otherwise turn it into a huge
    // unsigned number.
    state.secPerMove = static_cast<std::uint32_t>(std::max(bounds.seconds, 0));
    state.secRemains = state.secPerMove;
    // Replaces the actions of the previous turn, so an empty list leaves none available.
    state.available = std::set<std::int32_t>(bounds.actions.begin(), bounds.actions.end());
    if (CClientGameState* poker = m_impl->poker())
    {
        poker->callFunds = bounds.call;
        poker->minRaiseFunds = bounds.minRaise;
        poker->maxRaiseFunds = bounds.maxRaise;
        // A step of 0 means not given and keeps the one in force, while the call and raise limits
        // are replaced at each turn.
        if (bounds.step > 0)
            poker->stepFunds = bounds.step;
    }
    m_impl->events.push_back(makeEvent(Event::kChangeActive, seat));
    m_impl->send();
    return *this;
}

// The amount is what leaves the stack now and not the new total: with a bet of 20 in front, a
// raise of 40 makes it 60.
HandBuilder& HandBuilder::act(std::uint32_t seat, const std::string& action, std::int64_t amount)
{
    m_impl->needStarted("act");
    CClientSeat& chair = m_impl->inHand(seat);
    struct Kind
    {
        const char* name;
        std::int32_t code;
        bool moves;  // chips go from the stack to the bet
    };
    // The last column decides whether an amount is required or refused, so a new action needs just
    // a line here plus its flag, if it has one.
    static const Kind kKinds[] = {{"fold", kFold, false}, {"check", kCheck, false}, {"call", kCall, true},
                                  {"bet", kBet, true},    {"raise", kRaise, true},  {"allin", kAllIn, true},
                                  {"sitout", kSitOut, false}, {"showcards", kShowCards, false}};
    const auto kind =
        std::find_if(std::begin(kKinds), std::end(kKinds), [&](const Kind& k) { return action == k.name; });
    if (kind == std::end(kKinds))
        throw std::invalid_argument("no action \"" + action + "\" (fold, check, call, bet, raise, allin, sitout, showcards)");
    const std::int32_t code = kind->code;
    const bool moves = kind->moves;
    if (!moves && amount != 0)
        throw std::invalid_argument(action + " moves no chips");
    // An all-in without an amount takes the whole stack. An empty stack leaves the amount at 0 and
    // fails the next check.
    if (code == kAllIn && amount == 0)
        amount = chair.cash;
    if (moves && amount <= 0)
        throw std::invalid_argument(action + " needs the chips it moves");
    m_impl->playerAction(seat, code, amount);
    if (moves)
        m_impl->moveToBet(seat, amount, false);
    // From here on inHand() refuses the seat, so it cannot act, win or be dealt cards again in
    // this hand.
    if (code == kFold)
        chair.flags |= CBaseSeat::kFolded;
    if (code == kSitOut)
        chair.flags |= CBaseSeat::kSittingOut;
    // Showing by action shows the cards to every player, as show() does.
    if (code == kShowCards)
        m_impl->shown[seat] = true;
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::collect()
{
    m_impl->needStarted("collect");
    CClientGameStateBase& state = m_impl->table();
    // Summed apart because each kind has its own event, though both end in the same pot.
    std::int64_t antes = 0;
    std::int64_t bets = 0;
    for (auto& seat : state.seats)
    {
        antes += seat.ante;
        bets += seat.bet;
        seat.ante = 0;
        seat.bet = 0;
    }
    auto* game = m_impl->poker();
    if (antes > 0)
        m_impl->events.push_back(makeEvent(Event::kAnteToPot, kNoSeat));
    if (bets > 0)
        m_impl->events.push_back(makeEvent(Event::kBetsToPot, kNoSeat));
    state.desk.addFundsToPot(antes + bets);
    if (game != nullptr)
    {
        // The first collection creates the main pot.
        if (game->sidePots.empty())
            game->sidePots.push_back(0);
        // New chips go to pot 0 in full: antes of 5 + 5 and bets of 20 + 20 add 50. Splitting them
        // into side pots is left to pots().
        game->sidePots[0] += antes + bets;
        // The next round of betting starts from nothing to call.
        game->maxBet = 0;
    }
    // The round advances even when no chips were in front, as after a round of checks. round() can
    // set another number.
    ++state.roundN;
    m_impl->send();
    return *this;
}

// Sends nothing, so the number reaches the client with the next step that does.
HandBuilder& HandBuilder::round(std::uint32_t number)
{
    m_impl->table().roundN = number;
    return *this;
}

HandBuilder& HandBuilder::board(const std::vector<std::string>& cards)
{
    m_impl->needStarted("board");
    if (cards.empty())
        throw std::invalid_argument("board needs at least one card");
    CClientGameStateBase& state = m_impl->table();
    // Tested before any card is taken, so a board that would be too long changes nothing.
    if (state.desk.board().size() + cards.size() > 5)
        throw std::invalid_argument("a board holds at most 5 cards");
    for (const std::string& card : cards)
    {
        state.desk.addBoardCard(m_impl->takeCard(card));
        // Action 0 marks a card of the first board, against 1 for the second.
        m_impl->events.push_back(makeEvent(Event::kCardToTable, kNoSeat, 0));
    }
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::secondBoard(std::size_t shared, const std::vector<std::string>& cards)
{
    m_impl->needStarted("secondBoard");
    if (cards.empty())
        throw std::invalid_argument("secondBoard needs at least one card");
    CClientGameStateBase& state = m_impl->table();
    // The first call switches the table to two boards and copies the cards they share. With a
    // shared count of 3 and two new cards the second board holds five. Later calls ignore the
    // count and just add cards.
    if ((state.flags & CClientGameStateBase::kRunTwice) == 0)
    {
        if (shared > state.desk.board().size())
            throw std::invalid_argument("the first board has fewer than " + std::to_string(shared) + " cards");
        state.flags |= CClientGameStateBase::kRunTwice;
        // Shared cards are copied without takeCard(), which would refuse them as dealt twice, and
        // without events, since they already lie on the table.
        for (std::size_t i = 0; i < shared; ++i) state.desk.addSecondBoardCard(state.desk.board()[i]);
    }
    if (state.desk.secondBoard().size() + cards.size() > 5)
        throw std::invalid_argument("a board holds at most 5 cards");
    for (const std::string& card : cards)
    {
        state.desk.addSecondBoardCard(m_impl->takeCard(card));
        // Action 1: a card of the second board.
        m_impl->events.push_back(makeEvent(Event::kCardToTable, kNoSeat, 1));
    }
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::pots(const std::vector<std::int64_t>& amounts)
{
    m_impl->needStarted("pots");
    auto* game = m_impl->poker();
    if (game == nullptr)
        throw std::invalid_argument("a rummy table has one pot");
    if (amounts.empty() || amounts.size() > 16)
        throw std::invalid_argument("pots takes 1 to 16 amounts");
    std::int64_t sum = 0;
    for (const std::int64_t amount : amounts)
    {
        Impl::checkAmount(amount);
        // At most 16 amounts of up to 1000000000000000 each, so the sum stays inside 64 bits.
        sum += amount;
    }
    // Splitting must not create or lose chips: a pot of 300 may become 200 and 100, but not 200
    // and 50.
    if (sum != m_impl->table().desk.pot())
        throw std::invalid_argument("the pots add up to " + amountText(sum) + ", the pot holds " +
                                    amountText(m_impl->table().desk.pot()));
    game->sidePots = amounts;
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::showdown()
{
    m_impl->needStarted("showdown");
    CClientGameStateBase& state = m_impl->table();
    state.tableState = 2;
    state.activeIdx = CClientGameStateBase::kNoSeat;
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::show(std::uint32_t seat)
{
    m_impl->needStarted("show");
    m_impl->inHand(seat);
    // The mark stays for the rest of the hand, so cards dealt to the seat later are open too.
    m_impl->shown[seat] = true;
    m_impl->events.push_back(makeEvent(Event::kPlayerShowCards, seat));
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::muck(std::uint32_t seat)
{
    m_impl->needStarted("muck");
    m_impl->inHand(seat);
    // Leaves the cards hidden and does not set the folded flag, so the seat still counts as in the
    // hand.
    m_impl->playerAction(seat, kMuck, 0);
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::win(std::uint32_t seat, std::int64_t amount, std::uint32_t pot)
{
    m_impl->needStarted("win");
    m_impl->payOut(seat, amount, pot, false);
    return *this;
}

HandBuilder& HandBuilder::returnBet(std::uint32_t seat, std::int64_t amount)
{
    m_impl->needStarted("return");
    // Takes the chips out of pot 0, so the bet must have been collected first.
    m_impl->payOut(seat, amount, 0, true);
    return *this;
}

HandBuilder& HandBuilder::place(std::uint32_t seat, std::int32_t finishedPlace, std::int64_t prize)
{
    if (m_impl->tournId == 0)
        throw std::invalid_argument("places belong to a tournament hand");
    if (!m_impl->started)
        throw std::invalid_argument("place before the hand starts");
    Impl::checkAmount(prize);
    if (finishedPlace < 1 || finishedPlace > 30000)
        throw std::invalid_argument("place " + std::to_string(finishedPlace) + " is out of range");
    // The seat must still be occupied, so a place is given before leave() empties the chair.
    const CClientSeat& chair = m_impl->player(seat);
    for (const auto& other : m_impl->finishers)
    {
        if (other.playerId == chair.id)
            throw std::invalid_argument("seat " + std::to_string(seat) + " already has a place");
    }
    // The id, entry and nick are copied, because the seat may be empty by the time the message is
    // made.
    m_impl->finishers.push_back({chair.id, chair.pei, text(chair.nk), finishedPlace, prize});
    // After finish() no later step would send the places, so this one goes out at once.
    if (m_impl->finished)
        m_impl->sendPlaces();
    return *this;
}

HandBuilder& HandBuilder::finish()
{
    m_impl->needStarted("finish");
    CClientGameStateBase& state = m_impl->table();
    state.tableState = 3;
    state.activeIdx = CClientGameStateBase::kNoSeat;
    state.secPerMove = 0;
    state.secRemains = 0;
    state.secTimeBank = 0;
    m_impl->send();
    // Set after the last state is sent and before the places, so that the places message follows
    // the final state.
    m_impl->finished = true;
    m_impl->sendPlaces();
    return *this;
}

HandBuilder& HandBuilder::leave(std::uint32_t seat)
{
    if (!m_impl->finished)
        throw std::invalid_argument("leave before the hand is over");
    CClientSeat& chair = m_impl->seatAt(seat);
    // Leaving an empty seat changes nothing and sends nothing.
    if (chair.id == 0)
        return *this;
    // Resets the whole chair, cards and stack included; the empty seat then differs from the one
    // last sent and goes out as changed.
    chair = CClientSeat();
    // When the client's own seat empties, the stream goes on as a watcher's, and the remaining
    // players' hidden cards stay masked.
    if (m_impl->clientSeat == seat)
    {
        m_impl->clientSeat = kNoSeat;
        m_impl->table().clientIdx = kNoSeat;
        m_impl->table().playerEntryIdx = 0;
    }
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::join()
{
    m_impl->needStarted("join");
    if (!m_impl->events.empty())
        throw std::invalid_argument("join between two steps only");
    // Drops what was recorded so far and sends the present state whole, so the hand reads like
    // that of a client who came in the middle.
    m_impl->messages.clear();
    m_impl->fullNext = true;
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::rummyStage(std::int32_t stage)
{
    m_impl->needStarted("rummy stage");
    m_impl->rummyState().rummyState = stage;
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::mixedBatch(std::uint32_t current, std::uint32_t count)
{
    CClientGameState* state = m_impl->poker();
    if (state == nullptr)
        throw std::invalid_argument("a mixed batch needs a poker table (\"seats\" comes first)");
    // Lets the index run from 0 up to the count itself. Nothing is sent here; the numbers go with
    // the next state.
    if (count > 255 || current > count)
        throw std::invalid_argument("mixed batch hand " + std::to_string(current) + " of " + std::to_string(count));
    state->mixedBatchIndex = current;
    state->mixedBatchCount = count;
    return *this;
}

HandBuilder& HandBuilder::deals(std::uint32_t current, std::uint32_t count)
{
    CRummyClientGameState& state = m_impl->rummyState();
    state.batchIndex = current;
    state.batchCount = count;
    return *this;
}

HandBuilder& HandBuilder::rummyResult(std::int32_t deal, std::uint32_t seat, std::int32_t kind)
{
    CRummyClientGameState& state = m_impl->rummyState();
    auto found = std::find_if(state.handResults.begin(), state.handResults.end(),
                              [deal](const Poker::CRummyHandResults& each) { return each.m_handNumber == deal; });
    // Creates the deal's entry on first use. insert() returns a fresh iterator, which is needed
    // because the old one may be invalid after the vector grows.
    if (found == state.handResults.end())
        found = state.handResults.insert(state.handResults.end(), Poker::CRummyHandResults(deal));
    // Touches the kind alone, so a score or amount already given for that seat stays.
    found->m_results[seat].type = kind;
    return *this;
}

HandBuilder& HandBuilder::rummyResult(std::int32_t deal, std::uint32_t seat, const RummyResult& result)
{
    Poker::RummySeatResult entry;
    entry.type = result.kind;
    entry.score = result.score;
    entry.won = result.won;
    entry.funds = result.funds;
    entry.lostBatch = result.lostBatch;
    // Repacks the plain values and leaves the storing to the overload that takes a whole seat
    // entry.
    return rummyResult(deal, seat, entry);
}

HandBuilder& HandBuilder::moveCash(std::uint32_t seat, std::int64_t amount)
{
    CClientSeat& chair = m_impl->player(seat);
    Impl::checkAmount(amount < 0 ? -amount : amount);
    // Compares before changing: a stack of 100 can give up 100, but not 101. The new stack is sent
    // with the next step.
    if (chair.cash + amount < 0)
        throw std::invalid_argument("seat " + std::to_string(seat) + " has " + amountText(chair.cash) + ", not " +
                                    amountText(-amount));
    chair.cash += amount;
    return *this;
}

HandBuilder& HandBuilder::seatFlags(std::uint32_t seat, std::uint32_t set, std::uint32_t clear)
{
    CClientSeat& chair = m_impl->player(seat);
    // Clears first and sets second, so a bit named in both ends up set: 6 with 2 cleared and 1 set
    // gives 5. kChanged is removed for the same reason as in seatField().
    chair.flags = ((chair.flags & ~clear) | set) & ~CBaseSeat::kChanged;
    return *this;
}

HandBuilder& HandBuilder::seatSecondFlags(std::uint32_t seat, std::uint32_t set, std::uint32_t clear)
{
    CClientSeat& chair = m_impl->player(seat);
    chair.flags2 = (chair.flags2 & ~clear) | set;
    return *this;
}

HandBuilder& HandBuilder::insuranceState(std::uint32_t seat, std::uint32_t state)
{
    m_impl->needStarted("insuranceState");
    if (state > 3)
        throw std::invalid_argument("an insurance state is 0 to 3, not " + std::to_string(state));
    CClientSeat& chair = m_impl->player(seat);
    // The old state's bits are cleared before the new ones are merged in, or the two would mix.
    // The other client flags are kept.
    chair.clientFlags = (chair.clientFlags & ~CClientSeat::kInsuranceMask) | (state << CClientSeat::kInsuranceShift);
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::seatPoints(std::uint32_t seat, std::int32_t points)
{
    // Sixteen bits on the wire.
    if (points < -32768 || points > 32767)
        throw std::invalid_argument("points " + std::to_string(points) + " are out of range");
    m_impl->player(seat).points = points;
    return *this;
}

HandBuilder& HandBuilder::rummyResult(std::int32_t deal, std::uint32_t seat, const Poker::RummySeatResult& result)
{
    // Called first so that the deal has an entry; the loop then replaces the seat's result as a
    // whole.
    rummyResult(deal, seat, result.type);
    CRummyClientGameState& state = m_impl->rummyState();
    for (Poker::CRummyHandResults& each : state.handResults)
        if (each.m_handNumber == deal)
            each.m_results[seat] = result;
    return *this;
}

HandBuilder& HandBuilder::sharedPrizes(const std::vector<std::int64_t>& amounts)
{
    m_impl->rummyState().sharedPrizes = amounts;
    return *this;
}

HandBuilder& HandBuilder::batchSeats(const std::map<std::uint32_t, std::string>& nicks)
{
    CRummyClientGameState& state = m_impl->rummyState();
    // A second call replaces the earlier list and does not add to it.
    state.seatsAtBatchStart.clear();
    for (const auto& [seat, nick] : nicks)
    {
        // The key is one byte wide, so 256 would wrap to seat 0.
        if (seat > 255)
            throw std::invalid_argument("batch seat " + std::to_string(seat));
        state.seatsAtBatchStart[static_cast<std::uint8_t>(seat)] = CStringUtf8(nick.c_str(), nick.size());
    }
    return *this;
}

HandBuilder& HandBuilder::pausedSeconds(std::int32_t seconds)
{
    if (seconds < -1 || seconds > 0x7fff)
        throw std::invalid_argument("pause of " + std::to_string(seconds) + " s");
    m_impl->rummyState().pausedSec = seconds;
    return *this;
}

HandBuilder& HandBuilder::wildJoker(const std::string& card)
{
    m_impl->needStarted("wild joker");
    CRummyClientGameState& state = m_impl->rummyState();
    // The wild joker counts as one of the two copies of its card, so just one more can be dealt.
    state.wildJoker = m_impl->takeCard(card);
    m_impl->events.push_back(makeEvent(Event::kCardToWildJoker, kNoSeat));
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::openDeck(const std::string& card)
{
    m_impl->needStarted("open deck");
    CRummyClientGameState& state = m_impl->rummyState();
    // Stored with kNoSeat because no player discarded it; discardAt() stores the seat there.
    state.openDeck.emplace_back(m_impl->takeCard(card), kNoSeat);
    m_impl->events.push_back(makeEvent(Event::kCardToOpenDeck, kNoSeat));
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::drawClosed(std::uint32_t seat, const std::string& card)
{
    m_impl->needStarted("draw");
    m_impl->rummyState();
    CClientSeat& chair = m_impl->inHand(seat);
    m_impl->playerAction(seat, kRummyDrawClosed, 0);
    chair.cards.appendCards({m_impl->takeCard(card)});
    // The drawn card is marked as hidden, so other players see the hand grow by an unknown card.
    m_impl->faceUp[seat].push_back(false);
    m_impl->events.push_back(makeEvent(Event::kCardToPlayer, seat));
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::drawOpen(std::uint32_t seat)
{
    m_impl->needStarted("draw");
    CRummyClientGameState& state = m_impl->rummyState();
    CClientSeat& chair = m_impl->inHand(seat);
    // back() and pop_back() below need a card on the deck.
    if (state.openDeck.empty())
        throw std::invalid_argument("the open deck is empty");
    m_impl->playerAction(seat, kRummyDrawOpen, 0);
    // Taken by its code and not through takeCard(): the card was counted when it was first dealt,
    // and counting it again could exceed the two copies. It is read before pop_back() removes it.
    chair.cards.appendCards({state.openDeck.back().first});
    m_impl->faceUp[seat].push_back(false);
    state.openDeck.pop_back();
    m_impl->events.push_back(makeEvent(Event::kCardFromOpenDeck, seat));
    m_impl->send();
    return *this;
}

namespace
{

// Takes the card at that place out of the seat's hand (and its face-up mark); its code.
std::int32_t removeCardAt(CClientSeat& chair, std::vector<bool>& faceUp, std::uint32_t seat,
                          std::size_t position)
{
    const auto& cards = chair.cards.cards();
    if (position >= cards.size())
        throw std::invalid_argument("seat " + std::to_string(seat) + " holds no card at place " +
                                    std::to_string(position));
    // `cards` refers to the seat's own list, so the code has to be copied before removeAt()
    // changes it.
    const std::int32_t code = cards[position];
    chair.cards.removeAt(position);
    // Removing the mark at the same place keeps the later ones beside their cards: with marks 0,
    // 1, 0 and the first card gone, the open card is still the marked one.
    if (position < faceUp.size())
        faceUp.erase(faceUp.begin() + static_cast<std::ptrdiff_t>(position));
    return code;
}

// The place of the card's first copy in the seat's hand.
std::size_t firstCopyOf(const CClientSeat& chair, std::uint32_t seat, const std::string& card)
{
    const std::int32_t code = handCardCode(card);
    const auto& cards = chair.cards.cards();
    const auto found = std::find(cards.begin(), cards.end(), code);
    if (code < 0 || found == cards.end())
        throw std::invalid_argument("seat " + std::to_string(seat) + " holds no " + card);
    return static_cast<std::size_t>(found - cards.begin());
}

// Takes the card's first copy out of the seat's hand (and its face-up mark).
void removeCard(CClientSeat& chair, std::vector<bool>& faceUp, std::uint32_t seat, const std::string& card)
{
    removeCardAt(chair, faceUp, seat, firstCopyOf(chair, seat, card));
}

}  // namespace

HandBuilder& HandBuilder::draw(std::uint32_t seat, const std::vector<std::string>& discarded,
                               const std::vector<std::string>& drawn)
{
    m_impl->needStarted("draw");
    if (m_impl->poker() == nullptr)
        throw std::invalid_argument("a poker draw at a rummy table");
    CClientSeat& chair = m_impl->inHand(seat);
    // The discards leave before the new cards arrive, so a card drawn in this step cannot be among
    // those thrown away.
    for (const std::string& card : discarded) removeCard(chair, m_impl->faceUp[seat], seat, card);
    // The funds field carries the number of cards exchanged here, not chips. With no discards it
    // is 0, which is a valid draw.
    m_impl->playerAction(seat, kDrawCards, static_cast<std::int64_t>(discarded.size()));
    for (const std::string& card : drawn)
    {
        chair.cards.appendCards({m_impl->takeCard(card)});
        m_impl->faceUp[seat].push_back(false);
        m_impl->events.push_back(makeEvent(Event::kCardToPlayer, seat));
    }
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::discard(std::uint32_t seat, const std::string& card)
{
    m_impl->needStarted("discard");
    // Asked first, so a poker table is reported as such and not as a missing card.
    m_impl->rummyState();
    return discardAt(seat, firstCopyOf(m_impl->inHand(seat), seat, card));
}

HandBuilder& HandBuilder::discardAt(std::uint32_t seat, std::size_t position)
{
    m_impl->needStarted("discard");
    CRummyClientGameState& state = m_impl->rummyState();
    CClientSeat& chair = m_impl->inHand(seat);
    // The card is removed before the action is queued, so a wrong place throws without leaving an
    // event behind.
    const std::int32_t code = removeCardAt(chair, m_impl->faceUp[seat], seat, position);
    m_impl->playerAction(seat, kRummyDiscard, 0);
    // The discarding seat is stored beside the card, and drawOpen() takes from this same end of
    // the deck.
    state.openDeck.emplace_back(code, seat);
    m_impl->events.push_back(makeEvent(Event::kCardToOpenDeck, seat));
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::declare(std::uint32_t seat, const std::string& card)
{
    m_impl->needStarted("declare");
    m_impl->rummyState();
    return declareAt(seat, firstCopyOf(m_impl->inHand(seat), seat, card));
}

HandBuilder& HandBuilder::declareAt(std::uint32_t seat, std::size_t position)
{
    m_impl->needStarted("declare");
    CRummyClientGameState& state = m_impl->rummyState();
    CClientSeat& chair = m_impl->inHand(seat);
    const std::int32_t code = removeCardAt(chair, m_impl->faceUp[seat], seat, position);
    m_impl->playerAction(seat, kRummyDeclare, 0);
    // The card goes to the finish slot and not to the open deck, so it cannot be drawn by the next
    // player.
    state.finishSlot = code;
    state.finishSeat = seat;
    m_impl->events.push_back(makeEvent(Event::kCardToFinishSlot, seat));
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::rummyDrop(std::uint32_t seat)
{
    m_impl->needStarted("drop");
    m_impl->rummyState();
    CClientSeat& chair = m_impl->inHand(seat);
    m_impl->playerAction(seat, kRummyDrop, 0);
    // The seat is out for the usual steps, which ask inHand(). rummyShow() asks just for a player,
    // so it can still lay its cards down.
    chair.flags |= CBaseSeat::kFolded;
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::rummyShow(std::uint32_t seat, const std::vector<std::vector<std::string>>& groups,
                                    bool declaration)
{
    m_impl->needStarted("show");
    m_impl->rummyState();
    CClientSeat& chair = m_impl->player(seat);
    // A copy from which the laid cards are struck off one by one, so a card held twice has to be
    // named twice.
    std::vector<std::int32_t> held = chair.cards.cards();
    std::vector<std::int32_t> laid;
    Poker::CCardsSet arranged;
    for (const std::vector<std::string>& group : groups)
    {
        for (const std::string& card : group)
        {
            const std::int32_t code = handCardCode(card);
            const auto found = std::find(held.begin(), held.end(), code);
            if (code < 0 || found == held.end())
                throw std::invalid_argument("seat " + std::to_string(seat) + " holds no " + card + " to lay down");
            held.erase(found);
            laid.push_back(code);
        }
    }
    // The groups must use up the whole hand. Cards left over would otherwise vanish when the
    // arranged set replaces the old one.
    if (!held.empty())
        throw std::invalid_argument("seat " + std::to_string(seat) + " lays down " + std::to_string(laid.size()) +
                                    " of its " + std::to_string(laid.size() + held.size()) + " cards");
    arranged.assign(laid);
    // The parts are given as sizes over the cards in laid order: groups of 3, 4, 3 and 3 cover
    // thirteen cards.
    for (const std::vector<std::string>& group : groups) arranged.addPart(static_cast<std::int32_t>(group.size()));
    chair.cards = arranged;
    // The cards are in a new order, so the old marks no longer fit them. The seat is marked as
    // shown below, which opens them regardless.
    m_impl->faceUp[seat].assign(laid.size(), false);
    m_impl->shown[seat] = true;
    if (declaration)
        m_impl->playerAction(seat, kRummyDeclare, 0);
    m_impl->events.push_back(makeEvent(Event::kPlayerShowCards, seat));
    m_impl->send();
    return *this;
}

HandBuilder& HandBuilder::message(std::unique_ptr<CMessage> message)
{
    if (!message)
        throw std::invalid_argument("no message");
    // Queued events belong to the next state, and a message put in between would come ahead of
    // them.
    if (!m_impl->events.empty())
        throw std::invalid_argument("a message between two steps only");
    m_impl->messages.push_back(std::move(message));
    return *this;
}

HandExpectations& HandBuilder::expect()
{
    // The reference points into the present Impl and ends with build(), which replaces it.
    return m_impl->expect;
}

Hand HandBuilder::build()
{
    Hand hand;
    hand.name = m_impl->name;
    hand.rummy = m_impl->rummy();
    hand.messages = std::move(m_impl->messages);
    hand.expect = std::move(m_impl->expect);
    // A fresh Impl gives the builder its defaults back, so it can go on to another hand without
    // anything of this one.
    m_impl = std::make_unique<Impl>();
    return hand;
}

std::vector<std::unique_ptr<CMessage>> HandBuilder::take()
{
    std::vector<std::unique_ptr<CMessage>> out;
    // Swapping empties the list but keeps the state and lastSent, so later steps still send just
    // what changed since the messages taken.
    out.swap(m_impl->messages);
    return out;
}

std::unique_ptr<CMessage> HandBuilder::stateSoFar() const
{
    return m_impl->stateSoFar();
}

void pushHand(GameRoom& room, const std::string& server, const Hand& hand, int connection)
{
    // Pushes copies in the recorded order, so the same hand can be sent again or to another
    // connection.
    for (auto& message : hand.cloneMessages()) room.push(server, std::move(message), connection);
}

}  // namespace zad::test
