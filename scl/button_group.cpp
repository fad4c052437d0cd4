/*
 * Tracks which button of a row is the selection while letting others look selected. The selected
 * flag lives in the button and the marked flag in the entry, so the selection is the first valid
 * button that is selected and whose entry is not marked. Changes of look go through two helpers:
 * one strips the hover bits and sets the flag, the other writes back the style word stored when
 * the button was added. Lookups and changes test a button's window first, because the group does
 * not own the buttons.
 */
#include "scl/button_group.h"

#include <stdexcept>

#include "scl/button.h"
#include "scl/control.h"
#include "scl/window.h"

namespace Poker::scl
{

namespace
{

// The hover bits a selected tab loses.
constexpr std::uint32_t kHoverBits = 0x2 | 0x4;

}  // namespace

bool CButtonGroup::isValid(const IButton* button)
{
    // The cast is needed to call buttonWindow on a const button; nothing is changed through it.
    auto* b = const_cast<IButton*>(button);
    return b != nullptr && b->buttonWindow() != nullptr && b->buttonWindow()->isValid();
}

void CButtonGroup::restore(CEntry& entry)
{
    entry.marked = false;
    // The whole word stored at add time is written back, so style bits changed since then are
    // replaced too.
    entry.button->buttonControl()->setStyleWord(entry.savedStyle);
    entry.button->setSelected(false);
}

void CButtonGroup::highlight(CEntry& entry)
{
    IControl* control = entry.button->buttonControl();
    // Just the two hover bits go, the rest stay: 0x17 becomes 0x11.
    control->setStyleWord(control->styleWord() & ~kHoverBits);
    entry.button->setSelected(true);
}

void CButtonGroup::addButtons(std::initializer_list<IButton*> buttons)
{
    for (IButton* button : buttons)
    {
        if (button == nullptr)
            break;
        // The word must be read before the button is highlighted, as it is what restore writes
        // back later.
        m_entries.push_back(CEntry{button, false, button->buttonControl()->styleWord()});
    }
}

IButton* CButtonGroup::selectedButton() const
{
    const std::int32_t index = selectedIndex();
    return index < 0 ? nullptr : m_entries[static_cast<std::size_t>(index)].button;
}

std::int32_t CButtonGroup::selectedIndex() const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        const CEntry& e = m_entries[i];
        // A marked button has its selected flag set by highlight too, so the entry's mark has to
        // rule it out here.
        if (isValid(e.button) && e.button->isSelected() && !e.marked)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t CButtonGroup::selectedId() const
{
    IButton* button = selectedButton();
    return button == nullptr ? -1 : button->buttonWindow()->controlId();
}

IButton* CButtonGroup::buttonAt(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        throw std::out_of_range("CButtonGroup::buttonAt");
    return m_entries[static_cast<std::size_t>(index)].button;
}

std::int32_t CButtonGroup::indexOf(const IButton* button) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        if (m_entries[i].button == button)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

bool CButtonGroup::hasValidButton() const
{
    for (const CEntry& e : m_entries)
    {
        if (isValid(e.button))
            return true;
    }
    return false;
}

IButton* CButtonGroup::buttonById(std::int32_t id) const
{
    for (const CEntry& e : m_entries)
    {
        if (isValid(e.button) && e.button->buttonWindow()->controlId() == id)
            return e.button;
    }
    return nullptr;
}

bool CButtonGroup::isSelectedById(std::int32_t id) const
{
    const IButton* button = buttonById(id);
    return button != nullptr && button->isSelected();
}

void CButtonGroup::select(IButton* button)
{
    for (CEntry& e : m_entries)
    {
        if (!isValid(e.button))
            continue;
        // With A selected and C marked, select(C) restores A, then drops C's mark and highlights
        // it. Selecting A again changes nothing, and other marked buttons keep their mark.
        if (e.button->isSelected() && !e.marked)
        {
            if (e.button != button)
                restore(e);
        }
        else if (e.button == button)
        {
            e.marked = false;
            highlight(e);
        }
    }
}

void CButtonGroup::selectAt(std::int32_t index)
{
    if (index >= 0 && index < count())
        select(m_entries[static_cast<std::size_t>(index)].button);
}

void CButtonGroup::selectById(std::int32_t id)
{
    // An unknown id leaves the selection alone; passing the null on to select would clear it.
    if (IButton* button = buttonById(id))
        select(button);
}

void CButtonGroup::setMarked(IButton* button, bool on)
{
    for (CEntry& e : m_entries)
    {
        if (e.button != button || !isValid(e.button))
            continue;
        if (on && !e.marked)
        {
            // The selection cannot be marked as well, or selectedIndex would stop finding it.
            if (e.button->isSelected())
                return;
            e.marked = true;
            highlight(e);
        }
        else if (!on && e.marked)
        {
            restore(e);
        }
        return;
    }
}

void CButtonGroup::deselectAll()
{
    for (CEntry& e : m_entries)
    {
        if (isValid(e.button) && (e.button->isSelected() || e.marked))
            restore(e);
    }
}

IButton* CButtonGroup::leftmostEnabledButton() const
{
    IButton* best = nullptr;
    std::int32_t bestLeft = 0;
    for (const CEntry& e : m_entries)
    {
        if (!isValid(e.button) || !e.button->buttonWindow()->isEnabled())
            continue;
        const std::int32_t left = e.button->buttonControl()->currentPosition.left();
        // The strict comparison keeps the earlier button on a tie: lefts of 40, 10 and 10 give the
        // second.
        if (best == nullptr || left < bestLeft)
        {
            best = e.button;
            bestLeft = left;
        }
    }
    return best;
}

}  // namespace Poker::scl
