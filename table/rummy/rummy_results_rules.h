#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/records/cards_set.h"

namespace Poker
{
class CRummyClientGameState;
}

namespace Poker::forms::rummy
{

// The kinds of a seat's hand result.
constexpr std::int32_t kResultWin = 0;
constexpr std::int32_t kResultLost = 1;
constexpr std::int32_t kResultDrop = 5;
constexpr std::int32_t kResultSplit = 6;

// Seat flag bits at the end of a deal: the seat's player answered the split offer, answered it
// yes, and may go on to the next batch.
constexpr std::uint32_t kSplitAnsweredSeatFlag = 0x4;
constexpr std::uint32_t kSplitAcceptedSeatFlag = 0x8000000;
constexpr std::uint32_t kNextBatchSeatFlag = 0x2000000;

// Player commands of the end of a deal: play the next game, accept and refuse the split offer.
constexpr std::int32_t kNextGameCommand = 14;
constexpr std::int32_t kAcceptSplitCommand = 15;
constexpr std::int32_t kRefuseSplitCommand = 16;

// One seat of the results list: the hand result of the last deal with the seat's name, cards and
// running total.
struct CResultsRow
{
    zad::base::CStringUtf8 name;
    Poker::CCardsSet cards;
    std::int32_t total = 0;
    std::int32_t seatIndex = 0;
    std::int32_t score = 0;
    std::int32_t won = 0;
    std::int64_t funds = 0;
    std::int32_t type = 7;
    bool lostBatch = false;
};

// The rows of the state's last hand result, sorted by result kind then score; entries for seats
// the state does not have are left out. No hand results give no rows.
std::vector<CResultsRow> resultsRowsOf(const Poker::CRummyClientGameState& state);

// The text key of a result kind at a table of that game type; empty for an unknown kind. A win
// and a split read "player-win".
const char* resultTextKey(std::int32_t type, std::int32_t gameType);

// Where the cards of one hand stand in a strip W × H: the card width from the reference card's
// proportions and the left edge of each card in order. Two groups and more stand one card width
// apart; one group spreads evenly across the strip. No reference height gives no cards.
struct CCardStrip
{
    double cardWidth = 0.0;
    std::vector<std::int32_t> lefts;
};
CCardStrip cardStripOf(const std::vector<std::size_t>& groupSizes, std::int32_t width, std::int32_t height,
                       std::int32_t referenceWidth, std::int32_t referenceHeight);
// The groups of a card set: its part sizes, or one group of all cards when it has fewer than two
// parts; cards past the set's end are never counted.
std::vector<std::size_t> cardGroupsOf(const Poker::CCardsSet& cards);

// The third column of the list: what the table and the batch ask for.
struct CResultsColumns
{
    std::int32_t gameType = 'A';
    bool tournament = false;
    std::uint32_t deal = 0;
    std::uint32_t deals = 0;
    bool hasTotalCaption = false;
};
// Totals are shown at the last deal of a deals or pool batch at a cash table.
bool showTotals(const CResultsColumns& columns);
// The header's second line of the third column ("hdr.total" or "hdr.funds") and its right text
// (empty or "hdr.funds").
struct CHeaderTexts
{
    const char* subText = "";
    const char* rightText = "";
};
CHeaderTexts thirdColumnHeader(const CResultsColumns& columns);
// Which of the row's money and total the third column shows: the money as the second line at
// points rummy, the money as the right text at the last deal of a cash batch, else no money.
enum class MoneyPlace
{
    None,
    SubText,
    RightText,
};
MoneyPlace moneyPlace(const CResultsColumns& columns);

// What the next-game offer shows once a deal has ended.
struct COfferInput
{
    std::int32_t gameType = 'A';
    bool tournament = false;
    bool seated = false;
    bool hasRow = false;
    std::int32_t type = 7;
    std::int64_t funds = 0;
    bool lostBatch = false;
    // The client's seat may go on to the next batch.
    bool mayGoOn = false;
    std::int64_t balance = 0;
    std::int64_t seatMoney = 0;
    std::int64_t needed = 0;
};
enum class OfferKind
{
    None,
    NotEnoughMoney,
    PlayAgainSplit,
    PlayAgainWinner,
    PlayAgainLoser,
    LostBatch,
};
struct COffer
{
    OfferKind kind = OfferKind::None;
    // Balance, positive winnings and seat money, held at the ends of the 64-bit range.
    std::int64_t available = 0;
    std::int64_t needed = 0;
};
COffer nextGameOffer(const COfferInput& input);

// A row of the split offer: a seat with a positive share.
struct CSplitRow
{
    std::int32_t seatIndex = 0;
    zad::base::CStringUtf8 name;
    std::int64_t prize = 0;
    bool answered = false;
    bool accepted = false;
};
// The seats with a positive share, in seat order (shares past the state's seats are left out),
// and whether the client's seat has answered.
std::vector<CSplitRow> splitRowsOf(const Poker::CRummyClientGameState& state, bool* ownAnswered);
// The client's share, 0 when the client has no seat or the list no entry for it.
std::int64_t clientSharedPrize(const Poker::CRummyClientGameState& state);

}  // namespace Poker::forms::rummy
