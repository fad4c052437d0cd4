#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::scl
{
class CImage;
}

namespace Poker::gui
{

// What a table scene asks of the application while it draws seats and table elements: the
// player's own notes on other players, sticker pictures from the downloaded-image store, the
// chat filters and two display switches of the data model. The application implements it and
// the window hands it to its scene (CTableQuickSceneBase::setServices); a scene without one
// draws no notes, the default sticker, every chat balloon, nicks in tool tips and the rake.
// GUI thread only.
class ITableSceneServices
{
public:
    virtual ~ITableSceneServices() = default;

    // The note stored for the player (empty when none).
    virtual zad::base::CStringUtf8 playerNote(std::uint32_t playerId, const zad::base::CStringUtf8& nick) const = 0;
    // The sticker's picture from the downloaded-image store; false when it cannot be had.
    virtual bool stickerImage(std::uint32_t stickerId, Poker::scl::CImage& out) const = 0;
    virtual bool isTableChatHidden() const = 0;
    // The player is muted or ignored in the chat.
    virtual bool isPlayerMuted(std::uint32_t playerId) const = 0;
    // Tool tips name players by alias instead of nick.
    virtual bool tooltipsUseAlias() const = 0;
    // The rake display does nothing.
    virtual bool isRakeDisplayOff() const = 0;
};

}  // namespace Poker::gui
