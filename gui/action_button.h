#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::scl
{
class IButtonEvents;
}

namespace Poker::gui
{

// The action part of a table's action button: the player action keys its skin node lists
// ("pa.check", "pa.call"), the actions the table window made of them and the one the button
// stands for now. The button itself is the control-library button the implementation also
// derives from (CActionButtonImpl, action_button_impl.h).
class IActionButton
{
public:
    virtual ~IActionButton();

    // Kind 0 makes a Widgets button, kind 1 a Qt Quick one, built with the events receiver and
    // neither early click nor width adjustment; any other kind gives null. The caller owns it.
    static IActionButton* createInstance(std::int32_t kind, Poker::scl::IButtonEvents* events);

    // Empties the actions and the action keys; the current action stays.
    void clearActions();
    // Appends the key unless an equal text is already there.
    void addActionType(const zad::base::CStringUtf8& type);
    // Appends the action unless it is already there.
    void addAction(std::int32_t action);
    bool hasAction(std::int32_t action) const;
    // Makes the action the current one when the button has it; otherwise the current action
    // becomes 0, the caption is cleared and the answer is false.
    bool setCurrentAction(std::int32_t action);
    std::int32_t currentAction() const { return m_currentAction; }

    const std::vector<zad::base::CStringUtf8>& actionTypes() const { return m_actionTypes; }
    const std::vector<std::int32_t>& actions() const { return m_actions; }

private:
    std::int32_t m_currentAction = 0;
    std::vector<std::int32_t> m_actions;
    std::vector<zad::base::CStringUtf8> m_actionTypes;
};

}  // namespace Poker::gui
