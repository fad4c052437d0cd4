#pragma once

#include <cstdint>
#include <map>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// How one hand of rummy ended for one seat.
struct RummySeatResult
{
    std::int32_t score = 0;    // points of the seat in this hand
    std::int32_t won = 0;      // points won in this hand
    std::int64_t funds = 0;    // money won (positive) or lost (negative)
    std::int32_t type = 7;     // 0 won, 1 lost, 2 initial drop, 3 wrong declaration, 4 middle drop,
                               // 5 drop, 6 shown as won, 7 still playing
    bool lostBatch = false;    // the seat lost the current batch of deals
};

// The outcome of one rummy hand at one table, seat by seat. The rummy game state carries a list
// of them; the results panel shows the last and the score board reads them by seat.
// No field depends on the protocol version.
class CRummyHandResults : public ISerializable
{
public:
    explicit CRummyHandResults(std::int32_t handNumber = 0) : m_handNumber(handNumber) {}

    // More than 255 seats raise zad::base::ELogicError and write nothing.
    void write(COutStream& out) const override;
    // Replaces the results of the seats that the stream names and keeps the others.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CRummyHandResults( handNumber=3, [seat=2, type=1, score=-40, ...] )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    // The seat's result, or the default (type 7, still playing) when it has none.
    RummySeatResult resultForSeat(std::uint32_t seat) const;

    std::int32_t m_handNumber;
    std::map<std::uint32_t, RummySeatResult> m_results;  // by seat index
};

}  // namespace Poker
