/*
 * Holds the wire form and log text of the four Chinese-poker result records, and merges and looks
 * up the scores of a hand. Each record has its own walk template, which its write, read and size
 * run with a writer, a reader or a sizer, so a field added there reaches all three. The records
 * nest in one place: a player's results walk and print their rows through the row record's own
 * methods. Scores form an unsorted list searched from the front, and addScores keeps a player to
 * one entry as long as the list had no duplicates before.
 */
#include "protocol/gamestate/chinese_hand_results.h"

#include "protocol/gamestate/gamestate_wire.h"
#include "protocol/records/record_wire.h"

using zad::base::CStringUtf8;

namespace Poker
{

// ---- CChinesePlayerHandResult

template <class Self, class Walker>
void CChinesePlayerHandResult::walk(Self& self, Walker& w)
{
    // The type travels as one character and both point values as 16 bits, although all three are
    // 32-bit fields in memory.
    w.chr(self.handType);
    gamestate::i16(w, self.points);
    gamestate::i16(w, self.bonusPoints);
}

void CChinesePlayerHandResult::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CChinesePlayerHandResult::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CChinesePlayerHandResult::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CChinesePlayerHandResult::toString(std::uint32_t) const
{
    CStringUtf8 text("CChinesePlayerHandResult( handType=");
    text << handType;
    text.append(", points=");
    text << points;
    text.append(", bonusPoints=");
    text << bonusPoints;
    text.append(" )");
    return text;
}

// ---- CChinesePlayerHandResults

CChinesePlayerHandResults::CChinesePlayerHandResults(std::uint32_t playerId) : playerId(playerId)
{
    rows.reserve(3);
    // The argument is the row's handType, so in a new record a row's index and its handType are
    // the same number.
    rows.emplace_back(0);
    rows.emplace_back(1);
    rows.emplace_back(2);
}

template <class Self, class Walker>
void CChinesePlayerHandResults::walk(Self& self, Walker& w)
{
    w.u32(self.playerId);
    gamestate::i16(w, self.extraPoints);
    // Rows are read one at a time, each starting as a row of handType -1.
    w.list(ECountKind::u8, self.rows, [](auto& walker, auto& row) { walker.record(row); });
}

void CChinesePlayerHandResults::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CChinesePlayerHandResults::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CChinesePlayerHandResults::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CChinesePlayerHandResults::toString(std::uint32_t version) const
{
    CStringUtf8 text("CChinesePlayerHandResults( playerId=");
    text << playerId;
    text.append(", extraPoints=");
    text << extraPoints;
    text.append(" )\n");
    // The number in front of a row is its index in the list, which need not equal the handType
    // once rows have been read from the wire.
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        text.append("    ");
        text << i;
        text.append(". ");
        text += rows[i].toString(version);
        text.append("\n");
    }
    return text;
}

// ---- CChineseP2PResult

template <class Self, class Walker>
void CChineseP2PResult::walk(Self& self, Walker& w)
{
    // The points are seen from playerId's side; swapping the two ids without negating the points
    // would turn a win into a loss.
    w.u32(self.playerId);
    w.u32(self.opponentId);
    gamestate::i16(w, self.points);
}

void CChineseP2PResult::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CChineseP2PResult::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CChineseP2PResult::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CChineseP2PResult::toString(std::uint32_t) const
{
    CStringUtf8 text("CChineseP2PResult( playerId=");
    text << playerId;
    text.append(", opponentId=");
    text << opponentId;
    text.append(", points=");
    text << points;
    text.append(" )");
    return text;
}

// ---- CChineseHandResults

template <class Self, class Walker>
void CChineseHandResults::walk(Self& self, Walker& w)
{
    w.u8(self.handNumber);
    // A score is a plain pair and not a record, so its two fields are walked here: first the
    // player id, then the points.
    w.list(ECountKind::u8, self.scores, [](auto& walker, auto& score) {
        walker.u32(score.first);
        gamestate::i16(walker, score.second);
    });
}

void CChineseHandResults::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CChineseHandResults::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CChineseHandResults::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CChineseHandResults::toString(std::uint32_t) const
{
    CStringUtf8 text("CChineseHandResults( handNumber=");
    text << handNumber;
    text.append(" )\n");
    for (std::size_t i = 0; i < scores.size(); ++i)
    {
        text.append("    ");
        text << i;
        text.append(". ");
        text << scores[i].first;
        text.append(": ");
        text << scores[i].second;
        text.append("\n");
    }
    return text;
}

// Merging (7, 4) with the added pairs (7, -1) and (9, 2) leaves (7, 3) and (9, 2). Players keep
// the order in which they first appeared. Without the copy, adding a list to itself would read
// from storage that push_back may have moved.
void CChineseHandResults::addScores(const std::vector<Score>& more)
{
    // A copy first: `more` may be this record's own list.
    const std::vector<Score> added(more);
    for (const Score& pair : added)
    {
        bool found = false;
        for (Score& score : scores)
        {
            if (score.first == pair.first)
            {
                // The sum stops at the ends of the 32-bit range, so long totals cannot wrap to the
                // other sign.
                score.second = gamestate::saturatingAdd32(score.second, pair.second);
                found = true;
                break;
            }
        }
        // The pair joins the list being searched, so a second pair for the same new player in this
        // call is added to it and not appended again.
        if (!found)
            scores.push_back(pair);
    }
}

std::int32_t CChineseHandResults::scoreOf(std::uint32_t playerId) const
{
    for (const Score& score : scores)
    {
        if (score.first == playerId)
            return score.second;
    }
    // A player without an entry and a player whose points add up to 0 give the same answer.
    return 0;
}

}  // namespace Poker
