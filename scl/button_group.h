#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Poker::scl
{

class IButton;

// A row of tab buttons of which at most one is selected; a button can also be marked (shown
// selected without being the selection). While selected or marked a button's hover look is off
// through its style word, restored afterwards. Owns nothing; buttons without a window are
// skipped by everything but buttonAt, indexOf and count.
class CButtonGroup
{
public:
    struct CEntry
    {
        IButton* button = nullptr;
        bool marked = false;
        std::uint32_t savedStyle = 0;
    };

    // Appends the buttons up to the first null, each with its current style word.
    void addButtons(std::initializer_list<IButton*> buttons);

    IButton* selectedButton() const;
    std::int32_t selectedIndex() const;
    std::int32_t selectedId() const;
    // std::out_of_range past the end.
    IButton* buttonAt(std::int32_t index) const;
    std::int32_t indexOf(const IButton* button) const;
    std::int32_t count() const { return static_cast<std::int32_t>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    bool hasValidButton() const;
    IButton* buttonById(std::int32_t id) const;
    bool isSelectedById(std::int32_t id) const;

    // A button outside the group deselects the selection and selects nothing.
    void select(IButton* button);
    void selectAt(std::int32_t index);
    void selectById(std::int32_t id);
    void setMarked(IButton* button, bool on);
    void deselectAll();
    // The enabled valid button furthest left; the first added of equals.
    IButton* leftmostEnabledButton() const;
    void clear() { m_entries.clear(); }

private:
    static bool isValid(const IButton* button);
    static void restore(CEntry& entry);
    static void highlight(CEntry& entry);

    std::vector<CEntry> m_entries;
};

}  // namespace Poker::scl
