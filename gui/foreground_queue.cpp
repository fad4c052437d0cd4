#include "gui/foreground_queue.h"

#include <algorithm>

#include <QGuiApplication>
#include <QTimer>

#include "base/logging/call_guarded.h"
#include "scl/form.h"
#include "scl/modal_window.h"
#include "scl/window.h"

namespace Poker::gui
{

using Poker::scl::IForm;
using Poker::scl::IWindow;

namespace
{

// How often a form held back (by a pressed mouse button, by another form's modal window) looks
// again, and for how many looks (some ten seconds) a pressed button holds it back at most.
constexpr int kLookAgainMs = 50;
constexpr int kMostHeldButtonLooks = 200;

}  // namespace

CForegroundQueue& CForegroundQueue::instance()
{
    static CForegroundQueue queue;
    return queue;
}

bool CForegroundQueue::entryAlive(const CEntry& entry) noexcept
{
    return IWindow::fromObject(entry.object.data()) != nullptr;
}

QObject* CForegroundQueue::liveObject(IForm* form)
{
    const IWindow* window = form != nullptr ? form->formWindow() : nullptr;
    return window != nullptr && window->isValid() ? window->object() : nullptr;
}

bool CForegroundQueue::isQueued(const IForm* form) const noexcept
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [form](const CEntry& entry) { return entry.form == form; });
}

void CForegroundQueue::bringToFront(const CEntry& entry) const
{
    if (!entryAlive(entry) || liveObject(entry.form) == nullptr)
        return;
    const QPointer<QObject> guard = entry.object;
    IForm* form = entry.form;
    form->bringToFront(m_activateOnFront);
    // The desktop may refuse the activation: the window then asks for attention instead.
    if (m_activateOnFront && IWindow::fromObject(guard.data()) != nullptr && !form->isActiveForm(false))
        form->flash(true);
}

std::vector<CForegroundQueue::CEntry>::iterator CForegroundQueue::pruneAndFind(const IForm* form)
{
    // Entries whose window went are never touched again: their form may be gone too.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [form](const CEntry& entry) { return !entryAlive(entry) && entry.form != form; }),
                    m_entries.end());
    return std::find_if(m_entries.begin(), m_entries.end(), [form](const CEntry& entry) { return entry.form == form; });
}

void CForegroundQueue::push(IForm* form)
{
    pushWhenReleased(form, 0, false);
}

void CForegroundQueue::lookAgain(CEntry& entry, int heldLooks)
{
    const std::uint64_t look = ++m_lastLook;
    entry.pendingLook = look;
    IForm* form = entry.form;
    QTimer::singleShot(kLookAgainMs, entry.object.data(),
                       [this, form, look, heldLooks]
                       {
                           zad::base::callGuarded("CForegroundQueue::pushWhenReleased", [&] {
                               // A form that left the queue meanwhile wants nothing any more; one
                               // queued anew has a look of its own.
                               const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                                            [form](const CEntry& entry) { return entry.form == form; });
                               if (at == m_entries.end() || at->pendingLook != look || !entryAlive(*at))
                                   return;
                               at->pendingLook = 0;
                               pushWhenReleased(form, heldLooks, true);
                           });
                       });
}

void CForegroundQueue::pushWhenReleased(IForm* form, int heldLooks, bool looking)
{
    QObject* object = liveObject(form);
    if (object == nullptr)
        return;
    auto own = pruneAndFind(form);
    if (own == m_entries.end())
    {
        m_entries.push_back(CEntry{form, object});
        own = m_entries.end() - 1;
    }
    else if (own->object != object)
    {
        // A window made anew: a look due at the one before went with it.
        own->object = object;
        own->pendingLook = 0;
    }
    // The look already due makes the choice when it comes.
    if (own->pendingLook != 0)
        return;

    const auto active = std::find_if(m_entries.begin(), m_entries.end(),
                                     [](const CEntry& entry) { return entryAlive(entry) && entry.form->isActiveForm(false); });
    if (active == m_entries.end())
    {
        // A press in another window (the lobby's button, say) whose release has not come: taking
        // the focus now would cancel that click. The form waits for the release, in the queue.
        if (QGuiApplication::mouseButtons() != Qt::NoButton && heldLooks < kMostHeldButtonLooks)
        {
            lookAgain(*own, heldLooks + 1);
            return;
        }
        // Another table's question (or any other form's modal window) stands: raised over it, the
        // form would hide it and take the click meant for its buttons. The form asks for attention
        // and comes once the player has answered.
        if (Poker::scl::otherFormModalStands(form))
        {
            if (!looking)
                form->flash(true);
            lookAgain(*own, heldLooks);
            return;
        }
        bringToFront(*own);
    }
    else if (active->form != form)
    {
        // The player is busy at another queued table: only draw attention.
        form->flash(true);
    }
}

void CForegroundQueue::remove(IForm* form)
{
    if (form == nullptr)
        return;
    const auto own = pruneAndFind(form);
    if (own == m_entries.end())
        return;
    CEntry next;
    if (entryAlive(*own) && form->isActiveForm(true))
    {
        const auto after = own + 1;
        if (after != m_entries.end())
            next = *after;
        else if (own != m_entries.begin())
            next = m_entries.front();
    }
    m_entries.erase(own);
    if (next.form == nullptr)
        return;
    // Not over another form's question: the next form waits for its answer as a pushed one does.
    if (Poker::scl::otherFormModalStands(next.form))
        pushWhenReleased(next.form, 0, false);
    else
        bringToFront(next);
}

}  // namespace Poker::gui
