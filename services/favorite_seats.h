#pragma once

#include <cstdint>
#include <map>

#include "base/string_utf8.h"

namespace Poker::cc
{

// The seat the player prefers at tables of each size, held by the application core and saved
// as the player option "FavoriteSeat": "6:2 9:4" is seat 2 at six-seat tables and seat 4 at
// nine-seat tables. The per-user settings key of the same name is the fallback copy.
class CFavoriteSeats
{
public:
    // The seat that means no preference.
    static constexpr std::uint32_t kNoSeat = 255;

    // Empties the map and reads the text, or the "FavoriteSeat" setting when the text is empty.
    // Pairs that are not two numbers are skipped; a later pair for a table size wins.
    void load(const zad::base::CStringUtf8& text);
    zad::base::CStringUtf8 toText() const;

    // kNoSeat when there is no preference for that table size.
    std::uint32_t seatFor(std::int32_t seatCount) const;
    // kNoSeat removes the preference.
    void setSeat(std::int32_t seatCount, std::uint32_t seat);

private:
    std::map<std::int32_t, std::uint32_t> m_seats;
};

}  // namespace Poker::cc
