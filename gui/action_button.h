#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::gui
{

// The action part of a table's action button: the player action keys its skin node lists
// ("pa.check", "pa.call") and the actions the table window made of them. The button itself is
// the control-library button the implementation also derives from.
class IActionButton
{
public:
    virtual ~IActionButton();

    // Empties the actions and the action keys.
    void clearActions();
    // Appends the key unless an equal text is already there.
    void addActionType(const zad::base::CStringUtf8& type);
    // Appends the action unless it is already there.
    void addAction(std::int32_t action);
    bool hasAction(std::int32_t action) const;

    const std::vector<zad::base::CStringUtf8>& actionTypes() const { return m_actionTypes; }
    const std::vector<std::int32_t>& actions() const { return m_actions; }

private:
    std::vector<zad::base::CStringUtf8> m_actionTypes;
    std::vector<std::int32_t> m_actions;
};

}  // namespace Poker::gui
