#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QPointer>

class QObject;

namespace Poker::scl
{
class IForm;
}

namespace Poker::gui
{

// The one process-wide queue of forms waiting for the player (the table windows at which the
// player must act): a form that asks for attention comes to the front only when none of the
// queued forms is the active window, otherwise its window flashes; when the active queued form
// leaves, the next queued one comes to the front. While the player holds a mouse button down (a
// click under way in another window, which taking the focus would cancel) the form comes to the
// front once the button is released. While another form's modal window stands (a question of
// another table the player must answer) no form comes over it: the form flashes and comes to the
// front once that window has gone. The application sets the activation switch from the
// player's "AutoOpenTable" option. Forms are never owned: every user removes its form
// before deleting it. GUI thread only; no lock.
class CForegroundQueue
{
public:
    // Made on first use, gone at program exit.
    static CForegroundQueue& instance();

    CForegroundQueue(const CForegroundQueue&) = delete;
    CForegroundQueue& operator=(const CForegroundQueue&) = delete;

    // Asks for the player's attention: queues the form (once) and brings it to the front unless a
    // queued form is the active window, in which case it flashes unless it is that form. A null
    // form and a form without a window are ignored.
    void push(Poker::scl::IForm* form);
    // The form no longer needs attention; when it was the active form (one of its own message
    // boxes counting), the next queued form comes to the front (after the last, the first), once
    // no other form's modal window stands.
    void remove(Poker::scl::IForm* form);
    // True: a form brought to the front is also activated, and flashes when it did not become
    // the active window. False: it is only raised. True at creation.
    void setActivateOnFront(bool activate) noexcept { m_activateOnFront = activate; }
    bool activateOnFront() const noexcept { return m_activateOnFront; }

    bool isQueued(const Poker::scl::IForm* form) const noexcept;
    std::size_t size() const noexcept { return m_entries.size(); }

private:
    struct CEntry
    {
        Poker::scl::IForm* form = nullptr;
        // The form's window object when queued. A form deleted without being removed usually
        // takes its window with it: the entry is then never touched again.
        QPointer<QObject> object;
        // Non-zero while a later look at the form is due (a held button, another form's modal
        // window): the look of that number alone goes on, so that pushes meanwhile add none.
        std::uint64_t pendingLook = 0;
    };

    CForegroundQueue() = default;
    ~CForegroundQueue() = default;

    // The form's window object while its window exists, else null.
    static QObject* liveObject(Poker::scl::IForm* form);
    // The entry's window still has its object (a destroyed window lets go of it at once).
    static bool entryAlive(const CEntry& entry) noexcept;
    void bringToFront(const CEntry& entry) const;
    // Brings the form forward (push's choice, made anew) once no mouse button is held and no
    // other form's modal window stands, looking again every short while; after some seconds of a
    // held button it comes all the same, while a modal window holds it back as long as it stands.
    // `looking`: the call is such a later look, not a push.
    void pushWhenReleased(Poker::scl::IForm* form, int heldLooks, bool looking);
    // Has the entry's form look again shortly, in place of any look due before.
    void lookAgain(CEntry& entry, int heldLooks);
    // Drops the entries whose window went, except the form's own, and returns the form's entry
    // (or the end).
    std::vector<CEntry>::iterator pruneAndFind(const Poker::scl::IForm* form);

    std::vector<CEntry> m_entries;
    std::uint64_t m_lastLook = 0;
    bool m_activateOnFront = true;
};

}  // namespace Poker::gui
