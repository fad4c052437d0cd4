/*
 * Gives a seat's layout data its starting anchors and unset marks, and looks up where its chat
 * popups go.
 */
#include "table/graphics/seat_graphics_data.h"

#include <limits>

namespace Poker::gui
{

namespace
{

// The lowest 32-bit value marks a coordinate as not set; 0 or a small negative number could be a
// real place.
constexpr std::int32_t kUnset = std::numeric_limits<std::int32_t>::min();

scl::CPosition popupPlace(const std::vector<scl::CPosition>& places, std::int32_t i)
{
    // An index without an entry gives an empty rectangle at (-1000, -1000) instead of an error, so
    // callers may pass any index.
    if (i < 0 || static_cast<std::size_t>(i) >= places.size())
        return scl::CPosition(-1000, -1000, 0, 0);
    return places[static_cast<std::size_t>(i)];
}

}  // namespace

CSeatPlaceVariant::CSeatPlaceVariant() : namedPlaces(8)
{
    namedPlaces.max_load_factor(1.0f);
    hiddenCards.hAnchor = scl::CPosition::kAnchorCentre;
    shownCards.hAnchor = scl::CPosition::kAnchorCentre;
    chips.hAnchor = scl::CPosition::kAnchorCentre;
    chipsAlt.hAnchor = scl::CPosition::kAnchorCentre;
    anteChips.hAnchor = scl::CPosition::kAnchorCentre;
    for (scl::CPosition& place : blindsPlaces)
    {
        place.x = kUnset;
        place.y = kUnset;
    }
}

CSeatGraphicsData::CSeatGraphicsData()
{
    places[6].hAnchor = scl::CPosition::kAnchorCentre;
}

CSeatGraphicsData::~CSeatGraphicsData() = default;

void CSeatGraphicsData::setPosition(const scl::CPosition& position)
{
    // The cast limits the assignment to the position part, anchor included; the seat's other data
    // stays as it is.
    static_cast<scl::CPosition&>(*this) = position;
}

scl::CPosition CSeatGraphicsData::chatImagePosition(std::int32_t i) const
{
    return popupPlace(chatImagePositions, i);
}

scl::CPosition CSeatGraphicsData::chatTextPosition(std::int32_t i) const
{
    return popupPlace(chatTextPositions, i);
}

}  // namespace Poker::gui
