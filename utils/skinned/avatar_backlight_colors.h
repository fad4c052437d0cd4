#pragma once

#include <cstdint>
#include <map>

#include "base/string_utf8.h"

namespace Poker::gui
{
class CGameOptionsHolder;
class CResLoader;
}

namespace Poker::utils
{

// The twelve colour commands (42101 to 42112) behind the avatar backlight of one marked player,
// as the seat context menu and the player menu panel offer them: the built-in colours, those the
// skin's "avatar_backlight_colors" node overrides, and the colour recorded for the player in the
// application's table options, mapped back to its command. GUI thread; the options holder is the
// application object's master copy, borrowed.
class CAvatarBacklightColors
{
public:
    static constexpr std::int32_t kFirstCommand = 42101;
    static constexpr std::int32_t kLastCommand = 42112;
    static constexpr std::int32_t kCommandBase = 42100;

    // Reads the skin's colours below nodePath (none for an empty path or a missing node). An "id"
    // that is no decimal number raises EConversionException.
    CAvatarBacklightColors(std::uint32_t playerId, const Poker::gui::CResLoader& resLoader,
                           const zad::base::CStringUtf8& nodePath, Poker::gui::CGameOptionsHolder& options);

    // The skin's colour of the command, else the built-in one (0 for none).
    std::uint32_t avatarBacklightColor(std::int32_t commandId) const;
    // Whether a colour is recorded for the player; writes it to `color` when given.
    bool storedColor(std::uint32_t* color) const;
    // The first command whose colour is the recorded one; -1 without one or when none matches.
    std::int32_t currentCommand() const;
    // A command of the range records its colour, any other removes the player's; nothing for
    // player 0.
    void applyCommand(std::int32_t commandId);
    void clearColor();

    std::uint32_t playerId() const noexcept { return m_playerId; }
    const std::map<std::int32_t, std::uint32_t>& skinColors() const noexcept { return m_skinColors; }

private:
    std::uint32_t m_playerId;
    std::map<std::int32_t, std::uint32_t> m_skinColors;
    Poker::gui::CGameOptionsHolder& m_options;
};

}  // namespace Poker::utils
