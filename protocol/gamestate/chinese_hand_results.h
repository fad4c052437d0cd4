#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

// The scoring of a Chinese-poker hand as the server reports it: row results per player, points
// between pairs of players and the running score of the hand. The game state keeps them for the
// table window. None of these records has a version gate.
namespace Poker
{

// The result of one row (front 0, middle 1, back 2) of a player: 5 bytes, char handType and
// two i16 values.
class CChinesePlayerHandResult : public ISerializable
{
public:
    // A row read from the wire starts as -1 until its own bytes arrive.
    explicit CChinesePlayerHandResult(std::int32_t handType = -1) : handType(handType) {}

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CChinesePlayerHandResult( handType=0, points=0, bonusPoints=0 )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::int32_t handType;
    std::int32_t points = 0;       // i16 on the wire
    std::int32_t bonusPoints = 0;  // i16 on the wire

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

// One player's results: u32 playerId, i16 extraPoints, u8 row count and the rows.
class CChinesePlayerHandResults : public ISerializable
{
public:
    // Starts with the three rows front, middle and back (handType 0, 1, 2).
    explicit CChinesePlayerHandResults(std::uint32_t playerId = 0);

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // The header line, then one line per row ("    0. CChinesePlayerHandResult( ... )").
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t playerId;
    std::int32_t extraPoints = 0;  // i16 on the wire
    std::vector<CChinesePlayerHandResult> rows;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

// Points a player won (negative: lost) against one opponent: u32, u32, i16.
class CChineseP2PResult : public ISerializable
{
public:
    CChineseP2PResult() = default;
    CChineseP2PResult(std::uint32_t playerId, std::uint32_t opponentId, std::int32_t points)
        : playerId(playerId), opponentId(opponentId), points(points)
    {
    }

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CChineseP2PResult( playerId=7, opponentId=9, points=-3 )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t playerId = 0;
    std::uint32_t opponentId = 0;
    std::int32_t points = 0;  // i16 on the wire

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

// The score of one hand: u8 handNumber, u8 count, then per entry u32 player id and i16 points.
class CChineseHandResults : public ISerializable
{
public:
    using Score = std::pair<std::uint32_t, std::int32_t>;

    explicit CChineseHandResults(std::int32_t handNumber = 0) : handNumber(handNumber) {}

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CChineseHandResults( handNumber=2 )" and one line per score ("    0. 7: 4").
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    // Adds each pair's points to the player's entry, or appends the pair when the player has none.
    void addScores(const std::vector<Score>& more);
    // The player's points, 0 when the player has no entry.
    std::int32_t scoreOf(std::uint32_t playerId) const;

    std::int32_t handNumber;  // its low 8 bits travel
    std::vector<Score> scores;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
