#include "gui/foreground_queue.h"

#include <algorithm>

#include <QGuiApplication>
#include <QTimer>

#include "base/logging/call_guarded.h"
#include "scl/form.h"
#include "scl/window.h"

namespace Poker::gui
{

using Poker::scl::IForm;
using Poker::scl::IWindow;

namespace
{

// How often a form held back by a pressed mouse button looks again, and for how many looks (some
// ten seconds) it waits at most.
constexpr int kHeldButtonLookMs = 50;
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
    pushWhenReleased(form, 0);
}

void CForegroundQueue::pushWhenReleased(IForm* form, int looks)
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
    else
    {
        own->object = object;
    }

    const auto active = std::find_if(m_entries.begin(), m_entries.end(),
                                     [](const CEntry& entry) { return entryAlive(entry) && entry.form->isActiveForm(false); });
    if (active == m_entries.end())
    {
        // A press in another window (the lobby's button, say) whose release has not come: taking
        // the focus now would cancel that click. The form waits for the release, in the queue.
        if (QGuiApplication::mouseButtons() != Qt::NoButton && looks < kMostHeldButtonLooks)
        {
            QTimer::singleShot(kHeldButtonLookMs, object,
                               [this, form, looks]
                               {
                                   zad::base::callGuarded("CForegroundQueue::pushWhenReleased", [&] {
                                       // A form that left the queue meanwhile wants nothing any more.
                                       const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                                                    [form](const CEntry& entry) { return entry.form == form; });
                                       if (at != m_entries.end() && entryAlive(*at))
                                           pushWhenReleased(form, looks + 1);
                                   });
                               });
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
    if (next.form != nullptr)
        bringToFront(next);
}

}  // namespace Poker::gui
