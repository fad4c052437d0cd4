/*
 * Adds the table window's own data to the base game state: side pots, betting limits, combination
 * names and Chinese-poker results. Writing, reading and sizing handle the base part first and then
 * run one walk template over the fields of this class, so the base bytes come first on the wire.
 * The text is put together from line helpers of the base, with this class's lines in between. The
 * queries turn the flat result lists into answers per seat, going from a seat index to the player
 * id that the records carry.
 */
#include "protocol/gamestate/client_game_state.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "base/date_time.h"
#include "config/core/game_parameters.h"
#include "protocol/evaluator/hand_evaluator.h"
#include "protocol/gamestate/gamestate_wire.h"
#include "protocol/records/cards_set.h"
#include "protocol/records/record_wire.h"

using zad::base::CStringUtf8;

namespace Poker
{

namespace
{

void throwStateOutOfRange()
{
    throw std::out_of_range("invalid vector<T> subscript");
}

// The lowest 32-bit value has no positive counterpart and negating it is undefined, so -2147483648
// becomes 2147483647.
std::int32_t negated(std::int32_t points)
{
    return points == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -points;
}

// "\n  i. <record text>\n" per record of a non-empty list.
template <class List>
void appendRecordLines(CStringUtf8& text, const List& records, std::uint32_t version)
{
    // An empty list adds nothing, not even the blank line that sets a block apart.
    if (records.empty())
        return;
    text.append("\n");
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        text.append("  ");
        text << i;
        text.append(". ");
        text += records[i].toString(version);
        text.append("\n");
    }
}

}  // namespace

// A new state has one side pot of 0, not an empty list.
CClientGameState::CClientGameState(std::size_t seatCount) : CClientGameStateBase(seatCount), sidePots(1, 0)
{
}

// The call order is the wire layout and must stay in step with the peer. No field here depends on
// the version.
template <class Self, class Walker>
void CClientGameState::walk(Self& self, Walker& w)
{
    w.list(ECountKind::u8, self.sidePots, [](auto& walker, auto& pot) { walker.i64c(pot); });
    w.u8(self.sbIdx);
    w.u8(self.bbIdx);
    w.i64c(self.callFunds);
    w.i64c(self.minRaiseFunds);
    w.i64c(self.maxRaiseFunds);
    w.i64c(self.stepFunds);
    w.i64c(self.maxBet);
    w.str(self.highCName);
    w.str(self.lowCName);
    w.str(self.highCMnemo);
    w.str(self.lowCMnemo);
    // One lambda serves three lists of different record types because its parameters are generic.
    const auto record = [](auto& walker, auto& r) { walker.record(r); };
    w.list(ECountKind::u8, self.p2pResults, record);
    w.list(ECountKind::u8, self.playerHandResults, record);
    w.list(ECountKind::u8, self.handResults, record);
    w.u8(self.chineseBatchCount);
    w.u8(self.chineseBatchIndex);
    w.u8(self.mixedBatchCount);
    w.u8(self.mixedBatchIndex);
    w.chr(self.lowerCard);
}

void CClientGameState::write(COutStream& out) const
{
    CClientGameStateBase::write(out);
    CRecordWriter w(out);
    walk(*this, w);
}

void CClientGameState::read(CInStream& in)
{
    CClientGameStateBase::read(in);
    CRecordReader r(in);
    walk(*this, r);
    // The arrival time is set locally, not read from the stream. It comes last, so a read that
    // throws leaves the earlier time in place.
    receivedAt = zad::base::utcNowAsString();
}

std::uint32_t CClientGameState::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return CClientGameStateBase::size(version) + s.total();
}

std::unique_ptr<CClientGameStateBase> CClientGameState::doClone() const
{
    // Copies through this class's copy constructor; a class derived from it needs its own
    // override, or its extra fields would be cut off.
    return std::make_unique<CClientGameState>(*this);
}

void CClientGameState::clearPots()
{
    CClientGameStateBase::clearPots();
    // The amounts go to 0 but the number of side pots stays.
    std::fill(sidePots.begin(), sidePots.end(), 0);
}

// ---- Text

CStringUtf8 CClientGameState::toString(std::uint32_t version) const
{
    CStringUtf8 text(2048);
    appendOpeningLine(text, "CClientGameState( tableState=", tableState);
    appendSeatLines(text, version);
    appendDeskLine(text, version);

    text.append("Side pots [ ");
    for (std::int64_t pot : sidePots)
    {
        appendMoney(text, pot);
        text.append(" ");
    }
    text.append("]\n");

    appendAvailableLine(text);
    // The blind indexes are built as a separate piece because the base helper writes the line they
    // belong to.
    CStringUtf8 blinds(" SBIdx=");
    blinds << sbIdx;
    blinds.append(" BBIdx=");
    blinds << bbIdx;
    appendIndexLine(text, blinds);
    appendIdLine(text);
    appendRoundLine(text, CStringUtf8());

    text.append("callFunds=");
    appendMoney(text, callFunds);
    text.append("   minRaiseFunds=");
    appendMoney(text, minRaiseFunds);
    text.append("   maxRaiseFunds=");
    appendMoney(text, maxRaiseFunds);
    text.append("   stepFunds=");
    appendMoney(text, stepFunds);
    text.append("   maxBet=");
    appendMoney(text, maxBet);
    text.append("\n");

    appendPauseLine(text);
    appendFlagsLine(text, "LTAF");

    text.append("highCName=");
    text += highCName;
    text.append("\nlowCName=");
    text += lowCName;
    text.append("\nhighCMnemo=");
    text += highCMnemo;
    text.append("\nlowCMnemo=");
    text += lowCMnemo;
    text.append("\n");

    // A count of 0 means there is no batch, and the line is left out; otherwise it reads
    // index/count, such as 2/5.
    if (chineseBatchCount != 0)
    {
        text.append("\nchineseBatch=");
        text << chineseBatchIndex;
        text.append("/");
        text << chineseBatchCount;
    }
    if (mixedBatchCount != 0)
    {
        text.append("\nmixedBatch=");
        text << mixedBatchIndex;
        text.append("/");
        text << mixedBatchCount;
    }

    appendRecordLines(text, p2pResults, version);
    appendRecordLines(text, playerHandResults, version);
    appendRecordLines(text, handResults, version);

    appendSeatRakesLines(text);
    if (lowerCard != 0)
    {
        text.append("\nLowerCard=");
        text << lowerCard;
    }
    return text;
}

// ---- Queries

CStringUtf8 CClientGameState::seatCombinationName(std::size_t seatIndex, std::size_t row) const
{
    // The name may hold one line per seat, and a line may hold three tab-separated rows. With two
    // seats and "Pair\tFlush\tStraight\nAce high", seat 0 row 1 gives "Flush" and seat 1 gives
    // "Ace high" for any row. When the line count differs from the seat count, the whole text is
    // taken as one name and neither index is checked.
    const std::vector<CStringUtf8> lines = highCName.split("\n");
    if (lines.size() != seats.size())
        return highCName;
    if (seatIndex >= lines.size())
        throwStateOutOfRange();
    const CStringUtf8& line = lines[seatIndex];
    const std::vector<CStringUtf8> rows = line.split("\t");
    // A line without exactly three parts is a single name, so the row does not matter.
    if (rows.size() != 3)
        return line;
    if (row >= rows.size())
        throwStateOutOfRange();
    return rows[row];
}

CChineseHandResults CClientGameState::handResultsFor(std::int32_t handNumber) const
{
    if (handNumber < 0)
    {
        // Any negative number asks for the total over all hands. Hands {7: 4} and {7: -1, 9: 1}
        // give {7: 3, 9: 1}, and the total carries -1 as its hand number.
        CChineseHandResults total(-1);
        for (const CChineseHandResults& hand : handResults)
            total.addScores(hand.scores);
        return total;
    }
    const auto it = std::find_if(handResults.begin(), handResults.end(),
                                 [handNumber](const CChineseHandResults& hand) { return hand.handNumber == handNumber; });
    // An absent hand gives an empty result with the number asked for, so callers need no test for
    // a missing one.
    return it != handResults.end() ? *it : CChineseHandResults(handNumber);
}

CChineseP2PResult CClientGameState::p2pResult(std::size_t seatA, std::size_t seatB) const
{
    const std::uint32_t playerA = seat(seatA).id;
    const std::uint32_t playerB = seat(seatB).id;
    for (const CChineseP2PResult& result : p2pResults)
    {
        if (result.playerId == playerA && result.opponentId == playerB)
            return result;
        // The pair is stored the other way round, so ids and sign are swapped to show it from
        // seatA's side: a stored (7, 9, -3) asked for as 9 against 7 gives (9, 7, 3).
        if (result.playerId == playerB && result.opponentId == playerA)
            return CChineseP2PResult(result.opponentId, result.playerId, negated(result.points));
    }
    // Without a record for the pair, both ids are 0 as well as the points.
    return CChineseP2PResult();
}

CChinesePlayerHandResults CClientGameState::playerHandResultsOf(std::size_t seatIndex) const
{
    const std::uint32_t player = seat(seatIndex).id;
    const auto it = std::find_if(playerHandResults.begin(), playerHandResults.end(),
                                 [player](const CChinesePlayerHandResults& r) { return r.playerId == player; });
    // A player without results gets the three default rows with 0 points.
    return it != playerHandResults.end() ? *it : CChinesePlayerHandResults(player);
}

// Sums a player's points over all opponents. For player 7, the records (7, 9, -3) and (5, 7, 2)
// give -3 - 2 = -5. This relies on a pair being stored in one direction only; with (9, 7, 3)
// beside (7, 9, -3) the same result would count twice.
CChineseP2PResult CClientGameState::seatPoints(std::size_t seatIndex) const
{
    const std::uint32_t player = seat(seatIndex).id;
    std::int32_t points = 0;
    for (const CChineseP2PResult& result : p2pResults)
    {
        if (result.playerId == player)
            points = gamestate::saturatingAdd32(points, result.points);
        if (result.opponentId == player)
            points = gamestate::saturatingAdd32(points, negated(result.points));
    }
    // The ids stay 0 because the sum belongs to no single opponent; only the points carry meaning.
    return CChineseP2PResult(0, 0, points);
}

bool CClientGameState::isChineseArrangementValid(const CGameParameters& rules, const std::vector<std::int32_t>& board,
                                                 const CCardsSet& cards)
{
    // Ranks are card codes shifted right by two, so the codes 32 to 35 are the four tens and 36 is
    // already too high.
    constexpr std::int32_t kTenRank = 8;
    const std::int32_t gameType = rules.gameType();
    const auto rowValue = [&](std::size_t row) {
        // Limits below 0 are raised to 0 first, since the cast to unsigned would turn -1 into
        // 4294967295 usable cards.
        CHandEvaluator evaluator(gameType, cards.partCards(row), board,
                                 static_cast<std::uint32_t>(std::max(0, rules.maxHoleCardsUsable())),
                                 static_cast<std::uint32_t>(std::max(0, rules.maxBoardCardsUsable())), 0);
        return evaluator.bestHigh();
    };
    const CPokerCombination front = rowValue(0);
    const CPokerCombination middle = rowValue(1);
    const CPokerCombination back = rowValue(2);

    // This game type does not rank the middle row against the others. The back must beat the front
    // outright, so a tie fails here.
    if (gameType == 'L')
    {
        // The middle row may hold nothing better than ten high.
        return back.compare(front) > 0 && middle.kind() == CPokerCombination::kHighCard &&
               (middle.card(0) >> 2) <= kTenRank;
    }
    // Equal neighbours are allowed, and the two comparisons together also put the back at or above
    // the front.
    return back.compare(middle) >= 0 && middle.compare(front) >= 0;
}

}  // namespace Poker
