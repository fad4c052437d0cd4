#include "services/favorite_seats.h"

#include <vector>

#include "base/exception.h"
#include "services/settings.h"

using zad::base::CStringUtf8;

namespace Poker::cc
{

void CFavoriteSeats::load(const CStringUtf8& text)
{
    m_seats.clear();
    CStringUtf8 source = text;
    if (source.empty())
        source = CSettings().getString("FavoriteSeat", CStringUtf8());
    if (source.empty())
        return;
    for (const CStringUtf8& part : source.split(" "))
    {
        const std::vector<CStringUtf8> pieces = part.split(":");
        if (pieces.size() < 2)
            continue;
        try
        {
            const std::int32_t seatCount = pieces[0].toInt32();
            const std::uint32_t seat = pieces[1].toUInt32();
            m_seats[seatCount] = seat;
        }
        catch (const zad::base::EConversionException&)
        {
            // A pair the user or an old client mangled; the others still count.
        }
    }
}

CStringUtf8 CFavoriteSeats::toText() const
{
    CStringUtf8 text;
    for (const auto& entry : m_seats)
    {
        if (!text.empty())
            text.append(" ");
        text << entry.first;
        text.append(":");
        text << entry.second;
    }
    return text;
}

std::uint32_t CFavoriteSeats::seatFor(std::int32_t seatCount) const
{
    const auto it = m_seats.find(seatCount);
    return it == m_seats.end() ? kNoSeat : it->second;
}

void CFavoriteSeats::setSeat(std::int32_t seatCount, std::uint32_t seat)
{
    if (seat == kNoSeat)
        m_seats.erase(seatCount);
    else
        m_seats[seatCount] = seat;
}

}  // namespace Poker::cc
