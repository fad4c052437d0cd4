// Web views under other dialogs of the same top-level window: the counting of the show and hide
// announcements and the still pictures that stand in for covered views.
#include <cstdint>
#include <limits>
#include <vector>

#include <QPointer>
#include <QRect>

#include "datamodel/notification.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "scl/banner.h"
#include "scl/position.h"
#include "scl/window.h"

namespace Poker::gui
{

namespace
{

bool coverWindowValid(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// The rectangle on screen of `rect`, given in the coordinates of `window`'s parent.
QRect onScreen(const Poker::scl::IWindow* parent, const Poker::scl::CPosition& rect)
{
    const QRect local = rect.toRect();
    const Poker::scl::CPoint global = parent->mapToGlobal(Poker::scl::CPoint(local.left(), local.top()));
    return QRect(global.x, global.y, local.width(), local.height());
}

}  // namespace

// Compares the two rectangles in screen coordinates, because the dialog and the view may have
// different parents. A dead dialog, an invalid window or a missing parent counts as no overlap.
// The rectangles must share at least one pixel: a view at x 100 with width 200 ends at 299, so on
// the same rows a dialog starting at 299 overlaps it and one starting at 300 does not.
bool dialogOverlapsWebView(const IPokerDialog* dialog, const Poker::scl::IWindow* webView)
{
    if (!coverWindowValid(webView) || !IPokerDialog::isAlive(dialog))
        return false;
    const Poker::scl::IWindow* viewParent = webView->parentWindow(true);
    const auto* dialogWindow = dynamic_cast<const Poker::scl::IWindow*>(dialog);
    if (viewParent == nullptr || !coverWindowValid(dialogWindow))
        return false;
    const Poker::scl::IWindow* dialogParent = dialogWindow->parentWindow(true);
    if (dialogParent == nullptr)
        return false;
    // A dialog never covers its own content; the chain is bounded against a cycle.
    std::int32_t steps = 0;
    for (const Poker::scl::IWindow* up = webView; up != nullptr && steps < 1000; up = up->parentWindow(true), ++steps)
    {
        if (up == dialogWindow)
            return false;
    }
    const auto* panel = dynamic_cast<const IPokerPanel*>(dialog);
    const Poker::scl::CPosition dialogRect = panel != nullptr ? panel->currentPosition : dialogWindow->windowRect();
    return onScreen(dialogParent, dialogRect).intersects(onScreen(viewParent, webView->windowRect()));
}

// WillShowHide erases an entry instead of storing 0, so a sender without an entry and a sender
// with no open shows read the same.
std::int32_t IPokerDialog::overlapCount(const IPokerDialog* sender) const
{
    const auto found = m_overlapCounts.find(sender);
    return found == m_overlapCounts.end() ? 0 : found->second;
}

void IPokerDialog::onDialogShowHide(const Poker::cdm::CNotification& notification)
{
    // The tag holds all the bits of the address, read back only when it names a live dialog.
    IPokerDialog* sender = dialogFromTag(notification.tag());
    const bool show = notification.type() == kDialogWillShow;
    // Only a show needs a live sender with a valid window. A hide goes on without one, so the
    // count can still fall when the sender's window is already gone.
    if (show)
    {
        const auto* senderWindow = dynamic_cast<const Poker::scl::IWindow*>(sender);
        if (sender == nullptr || !coverWindowValid(senderWindow))
            return;
    }
    const bool senderTopLevel = notification.intParam() != 0;
    // The cast relies on PostWillShowHide having stored an IPokerDialog pointer as the requester.
    // The pointer may have outlived its dialog, hence the check before it is used.
    auto* requester = static_cast<IPokerDialog*>(notification.requester());
    if (requester != nullptr && !isAlive(requester))
        return;
    WillShowHide(show, senderTopLevel, requester, sender);
}

void IPokerDialog::WillShowHide(bool show, bool senderTopLevel, IPokerDialog* requester, IPokerDialog* sender)
{
    // A top-level sender is not embedded in this window, and a dialog does not count itself.
    if (senderTopLevel || sender == this)
        return;
    if (!isAlive(requester))
        return;
    Poker::scl::IWindow* window = ownWindow();
    // The requester is the root window of the sender. This dialog takes part if it is that root
    // itself or if its own root is the same window; announcements from other top-level windows
    // stop here.
    if (requester != this)
    {
        const auto* requesterWindow = dynamic_cast<const Poker::scl::IWindow*>(requester);
        const Poker::scl::IWindow* root = coverWindowValid(window) ? window->rootWindow(false) : nullptr;
        if (requesterWindow == nullptr || requesterWindow != (root != nullptr ? root : window))
            return;
    }

    bool coverChanged = false;
    const auto entry = m_overlapCounts.find(sender);
    const std::int32_t previous = entry == m_overlapCounts.end() ? 0 : entry->second;
    if (show)
    {
        if (sender == nullptr)
            return;
        // At the largest count a further show is dropped rather than overflowing.
        if (previous == std::numeric_limits<std::int32_t>::max())
            return;
        m_overlapCounts[sender] = previous + 1;
        // Views are touched only when a sender's count leaves 0 or returns to it. Show, show,
        // hide, hide gives 1, 2, 1, 0, and only the first and the last step go on to the views.
        coverChanged = previous == 0;
    }
    else if (previous > 1)
    {
        entry->second = previous - 1;
    }
    else
    {
        if (entry != m_overlapCounts.end())
            m_overlapCounts.erase(entry);
        coverChanged = previous > 0;
    }
    if (!coverChanged || !coverWindowValid(window))
        return;

    // setOverlapped may re-create native windows: walk guarded copies of the children.
    std::vector<QPointer<QObject>> children;
    for (Poker::scl::IWindow* child : window->childWindows())
        children.emplace_back(child->object());
    for (const QPointer<QObject>& object : children)
    {
        Poker::scl::IWindow* child = Poker::scl::IWindow::fromObject(object.data());
        auto* view = dynamic_cast<Poker::scl::IBanner*>(child);
        if (view == nullptr)
            continue;
        // A new sender can only add cover, so it alone is tested. After a hide its entry is
        // already erased, and a view is released only if none of the dialogs still counted
        // overlaps it.
        if (show)
        {
            if (dialogOverlapsWebView(sender, child))
                view->setOverlapped(true);
            continue;
        }
        bool covered = false;
        for (const auto& counted : m_overlapCounts)
        {
            if (dialogOverlapsWebView(counted.first, child))
            {
                covered = true;
                break;
            }
        }
        if (!covered)
            view->setOverlapped(false);
    }
}

}  // namespace Poker::gui
