#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "base/string_utf8.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/position.h"
#include "scl/widget_static.h"

namespace Poker::scl
{
class IButton;
}

namespace Poker::forms
{

// The look of the label drawn in a lobby list row's label cell: a picture, its base colour (a
// colour word: red in the lowest byte, alpha in the highest), a position and a font. The lobby
// keeps one for the table lists and one for the tournament lists.
struct LabelStyle
{
    static constexpr std::uint32_t kDefaultBaseColor = 0xFF0000FFu;  // opaque red

    // Back to the defaults: no picture, opaque red, the default position and font.
    void reset()
    {
        image = Poker::scl::CImage();
        baseColor = kDefaultBaseColor;
        position = Poker::scl::CPosition();
        font = Poker::scl::CFontDescription();
    }

    Poker::scl::CImage image;
    std::uint32_t baseColor = kDefaultBaseColor;
    Poker::scl::CPosition position;
    Poker::scl::CFontDescription font;
};

// One tab of the lobby's game-type tab bar, made by the set-up and owned by the lobby: its
// button (a lobby member), the localised caption, the layout groups it shows, for a menu the tab
// it stands for, the tab it is reached under and, for a tab of the cash row, the menu item above.
struct CGameTypeTabItem
{
    Poker::scl::IButton* button = nullptr;
    zad::base::CStringUtf8 caption;
    std::vector<std::int32_t> layoutGroups;
    Poker::scl::IButton* defaultButton = nullptr;
    Poker::scl::IButton* ownerButton = nullptr;
    CGameTypeTabItem* parentItem = nullptr;
};

// One of the lobby's web buttons: the button, owned, and the configuration key of its page.
struct CWebButtonEntry
{
    std::unique_ptr<Poker::scl::IButton> button;
    zad::base::CStringUtf8 urlKey;
};

// The caption and amount labels of one money type in the player's information, owned by the
// lobby.
struct CMoneyControlItem
{
    std::int32_t moneyType = 0;
    Poker::scl::CWidgetStatic caption{nullptr};
    Poker::scl::CWidgetStatic value{nullptr};
};

// The lobby's table counts for its game-type tab captions: group position to (game-type letter
// to count). Counters saturate at their maximum.
using LobbyTabCounts = std::unordered_map<std::int32_t, std::unordered_map<std::int32_t, std::uint32_t>>;


// The record a lobby list shows in a grid row, or null for a row outside the view (or a view
// entry past the records): the grid callbacks never read beyond what the list holds.
template <class List>
const auto* listRecordAt(const List& list, std::int32_t row)
{
    using Record = std::decay_t<decltype(list.records().front())>;
    if (row < 0 || static_cast<std::size_t>(row) >= list.view().size())
        return static_cast<const Record*>(nullptr);
    const std::uint32_t position = list.view()[static_cast<std::size_t>(row)];
    return position < list.records().size() ? &list.records()[position] : static_cast<const Record*>(nullptr);
}

// A colour word from its four bytes: red lowest, then green, blue, alpha highest.
constexpr std::uint32_t makeColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue,
                                  std::uint32_t alpha) noexcept
{
    return (red & 0xFFu) | (green & 0xFFu) << 8 | (blue & 0xFFu) << 16 | (alpha & 0xFFu) << 24;
}

}  // namespace Poker::forms
