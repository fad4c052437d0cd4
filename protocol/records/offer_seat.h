#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace Poker
{

class CInStream;
class COutStream;

// One player of the hand in an all-in insurance or run-it-twice offer.
struct OfferSeat
{
    std::uint32_t idx = 255;  // seat index; 255 no seat
    float win = -1.0f;        // chance of winning as a fraction of 1; -1 not given
    std::uint32_t outs = 0;   // cards that make this player win
};

// The out and seat lists that both offers carry: a one-byte count, then per out its card code as
// one signed byte, per seat idx u8, win f64 and outs u8.
namespace offerwire
{
// Raises zad::base::ELogicError when a list does not fit its one-byte count: such an offer is
// refused whole rather than sent cut.
void checkCounts(const char* record, const std::vector<std::int32_t>& outs, const std::vector<OfferSeat>& seats);
void writeOuts(COutStream& out, const std::vector<std::int32_t>& outs);
void writeSeats(COutStream& out, const std::vector<OfferSeat>& seats);
// Replace the list with the elements the stream holds, one at a time.
void readOuts(CInStream& in, std::vector<std::int32_t>& outs);
void readSeats(CInStream& in, std::vector<OfferSeat>& seats);
std::uint32_t outsSize(const std::vector<std::int32_t>& outs);
std::uint32_t seatsSize(const std::vector<OfferSeat>& seats);
// "( idx=3, win=0.25, outs=2) " per seat.
void appendSeats(zad::base::CStringUtf8& text, const std::vector<OfferSeat>& seats);
}  // namespace offerwire

}  // namespace Poker
