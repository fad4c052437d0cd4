/*
 * Makes the Widgets or Qt Quick button behind the action part and keeps its keys and actions in
 * two separate lists, in insertion order and without duplicates. Choosing a current action
 * searches only the action list, so addAction has to come before setCurrentAction.
 */
#include "gui/action_button.h"

#include <algorithm>

#include "gui/action_button_impl.h"
#include "scl/button.h"
#include "scl/quick_button.h"
#include "scl/widget_button.h"
#include "scl/window.h"

namespace Poker::gui
{

IActionButton::~IActionButton() = default;

IActionButton* IActionButton::createInstance(std::int32_t kind, Poker::scl::IButtonEvents* events)
{
    if (kind == 0)
        return new CActionButtonImpl<Poker::scl::CWidgetButton>(events);
    if (kind == 1)
        return new CActionButtonImpl<Poker::scl::CQuickButton>(events);
    return nullptr;
}

// Until the next setCurrentAction, currentAction() can still return a number that hasAction() now
// denies.
void IActionButton::clearActions()
{
    m_actionTypes.clear();
    m_actions.clear();
}

void IActionButton::addActionType(const zad::base::CStringUtf8& type)
{
    if (std::find(m_actionTypes.begin(), m_actionTypes.end(), type) == m_actionTypes.end())
        m_actionTypes.push_back(type);
}

void IActionButton::addAction(std::int32_t action)
{
    if (!hasAction(action))
        m_actions.push_back(action);
}

bool IActionButton::hasAction(std::int32_t action) const
{
    return std::find(m_actions.begin(), m_actions.end(), action) != m_actions.end();
}

// With actions 3 and 5, asking for 5 stores 5 and leaves the caption alone; asking for 4 stores 0
// and blanks it.
bool IActionButton::setCurrentAction(std::int32_t action)
{
    if (hasAction(action))
    {
        m_currentAction = action;
        return true;
    }
    m_currentAction = 0;
    // The part is joined to its button in the implementation; the caption is the button's.
    if (auto* button = dynamic_cast<Poker::scl::IButton*>(this))
        button->buttonWindow()->setText(zad::base::CStringUtf8());
    return false;
}

}  // namespace Poker::gui
