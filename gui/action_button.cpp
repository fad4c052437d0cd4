#include "gui/action_button.h"

#include <algorithm>

namespace Poker::gui
{

IActionButton::~IActionButton() = default;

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

}  // namespace Poker::gui
