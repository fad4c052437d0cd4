/*
 * Maps backlight commands to colours and keeps one player's choice in the borrowed options holder,
 * which must outlive this object. The constructor collects the skin's colours once, and lookups
 * try them before the built-in table. The options record a colour and not a command, so finding
 * the current command means searching the range for a colour that matches.
 */
#include "utils/skinned/avatar_backlight_colors.h"

#include <cstdint>

#include <tinyxml.h>

#include "app/game_options_holder.h"
#include "base/xml/xml_elem.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

// The colours used where the skin names none, written as the menus' colour table gives them.
std::uint32_t builtInColor(std::int32_t commandId)
{
    // Commands 42109 to 42112 have no entry here, so they give 0 unless the skin names a colour
    // for them.
    switch (commandId)
    {
        case 42101:
            return 0xff00ffffu;
        case 42102:
            return 0xff008000u;
        case 42103:
            return 0xffffff00u;
        case 42104:
            return 0xffff0000u;
        case 42105:
            return 0xffee82eeu;
        case 42106:
            return 0xffff00ffu;
        case 42107:
            return 0xff0000ffu;
        case 42108:
            return 0xff00a5ffu;
        default:
            return 0;
    }
}

}  // namespace

CAvatarBacklightColors::CAvatarBacklightColors(std::uint32_t playerId, const Poker::gui::CResLoader& resLoader,
                                               const CStringUtf8& nodePath, Poker::gui::CGameOptionsHolder& options)
    : m_playerId(playerId), m_options(options)
{
    if (nodePath.empty())
        return;
    const CStringUtf8 path = nodePath + "/avatar_backlight_colors";
    if (!resLoader.hasNode(path))
        return;
    const CXmlElem node = resLoader.findNode(path);
    for (const TiXmlElement* child = node.node() != nullptr ? node.node()->FirstChildElement("color") : nullptr;
         child != nullptr; child = child->NextSiblingElement("color"))
    {
        const CXmlElem color(child);
        if (!color.hasAttribute("id") || !color.hasAttribute("color"))
            continue;
        const std::int64_t id = color.attribute("id").value().toInt32();
        // Ids outside 1 to 12 are kept too; no command reaches them. Computed wide: an id near
        // the 32-bit limit must not overflow.
        const std::int64_t command = id + kCommandBase;
        // Id 3 becomes command 42103, while id 2147483647 would become 2147525747, which does not
        // fit the map's key, and is skipped.
        if (command < INT32_MIN || command > INT32_MAX)
            continue;
        // When an id is repeated, the last entry wins.
        m_skinColors[static_cast<std::int32_t>(command)] = Poker::gui::parseSkinColor(color.attribute("color").value());
    }
}

std::uint32_t CAvatarBacklightColors::avatarBacklightColor(std::int32_t commandId) const
{
    const auto found = m_skinColors.find(commandId);
    // A skin entry wins whatever its value, even 0.
    return found != m_skinColors.end() ? found->second : builtInColor(commandId);
}

bool CAvatarBacklightColors::storedColor(std::uint32_t* color) const
{
    Poker::gui::CGameOptionsHolder::Color recorded = 0;
    if (!m_options.getPlayerAvatarBacklight(m_playerId, recorded))
        return false;
    // A null pointer lets a caller ask only whether a colour exists. Without a recorded colour the
    // target is left untouched.
    if (color != nullptr)
        *color = recorded;
    return true;
}

std::int32_t CAvatarBacklightColors::currentCommand() const
{
    std::uint32_t recorded = 0;
    if (!storedColor(&recorded))
        return -1;
    // Commands that share a colour cannot be told apart, so the lowest is reported even if a
    // higher one was applied. A colour recorded under another skin may match none.
    for (std::int32_t command = kFirstCommand; command <= kLastCommand; ++command)
    {
        if (avatarBacklightColor(command) == recorded)
            return command;
    }
    return -1;
}

void CAvatarBacklightColors::applyCommand(std::int32_t commandId)
{
    if (m_playerId == 0)
        return;
    // The range is tested before the lookup because the skin map may hold commands outside it: a
    // skin id 13 is stored as 42113, yet applying 42113 removes the record. The colour is resolved
    // now, so a later skin change does not alter what was recorded.
    if (commandId < kFirstCommand || commandId > kLastCommand)
        m_options.removePlayerAvatarBacklight(m_playerId);
    else
        m_options.setPlayerAvatarBacklight(m_playerId, avatarBacklightColor(commandId));
}

void CAvatarBacklightColors::clearColor()
{
    if (m_playerId != 0)
        m_options.removePlayerAvatarBacklight(m_playerId);
}

}  // namespace Poker::utils
