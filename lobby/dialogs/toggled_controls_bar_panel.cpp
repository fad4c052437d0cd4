/*
 * Switches a bar between two sets of controls, either at once by showing and hiding windows or by
 * sliding them with a view stack controller. m_entries holds each control with its set and its
 * place in the bar, and the visibility of More is the bar's only record of its state. expand and
 * collapse test that state and turn down a switch while a slide runs. When a view has slid out,
 * viewDidDisappear puts it back in its place and gives up the animator, which clears the way for
 * the next switch.
 */
#include "lobby/dialogs/toggled_controls_bar_panel.h"

#include <memory>

#include "base/logging/call_guarded.h"
#include "gui/res_loader.h"
#include "scl/control.h"
#include "scl/view_stack_controller.h"
#include "scl/widget_button.h"

namespace Poker::forms
{

namespace
{
// Gives null both for a control that is no window and for one whose window is not valid, so
// callers need a single test.
Poker::scl::IWindow* toggledControlsBarPanelWindowOf(Poker::scl::IControl* control)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(control);
    return window != nullptr && window->isValid() ? window : nullptr;
}

void showControl(Poker::scl::IControl* control, bool show)
{
    if (Poker::scl::IWindow* window = toggledControlsBarPanelWindowOf(control))
        window->showWindow(show);
}
}  // namespace

CToggledControlsBarPanel::CToggledControlsBarPanel(Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump,
                                                   const zad::base::CStringUtf8& node)
    : CWidgetPokerPanel(model, pump, nullptr, true),
      m_node(node),
      m_more(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_less(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
}

CToggledControlsBarPanel::~CToggledControlsBarPanel()
{
    // The animator has this panel as its events handler, so it goes first, while the entries and
    // both buttons still exist.
    m_collapseAnimator.reset();
}

void CToggledControlsBarPanel::initDialog()
{
    initDialogReportingErrors([this] { CWidgetPokerPanel::initDialog(); });
}

void CToggledControlsBarPanel::setupControls()
{
    CWidgetPokerPanel::setupControls();
    Poker::gui::CResLoader& loader = getResLoader();
    loader.applyButtonProperties(this, kMoreId, m_node + "/btn-more", kButtonStyle,
                                 getString("dlg.mainlobby.btn-more-games"), *m_more, zad::base::CStringUtf8(), true);
    loader.applyButtonProperties(this, kLessId, m_node + "/btn-less", kButtonStyle,
                                 getString("dlg.mainlobby.btn-less-games"), *m_less, zad::base::CStringUtf8(), true);
    // Sliding moves the buttons away, so the places the skin gave them are kept for
    // viewDidDisappear to restore.
    m_morePosition = m_more->currentPosition;
    m_lessPosition = m_less->currentPosition;
}

void CToggledControlsBarPanel::addControl(Poker::scl::IControl* control, bool shownWhenCollapsed)
{
    if (control == nullptr)
        return;
    // Copied before the window changes its parent, so the sums below start from the place in the
    // old parent.
    Poker::scl::CPosition position = control->currentPosition;
    if (Poker::scl::IWindow* window = toggledControlsBarPanelWindowOf(control); window != nullptr && isValid())
        window->setParentWindow(this);
    // Converts to the bar's own coordinates; the size stays as it is. With the bar at left 120 and
    // top 30, a control at (300, 40) moves to (180, 10).
    position.x -= currentPosition.left();
    position.y -= currentPosition.top();
    control->setPosition(position);
    // The place inside the bar is stored, as this is where the control must return after sliding
    // out.
    m_entries.push_back(CEntry{control, shownWhenCollapsed, position});
    Poker::scl::IWindow* window = toggledControlsBarPanelWindowOf(control);
    if (window == nullptr)
        return;
    // Both branches give the look of a collapsed bar: this set visible, the other one hidden
    // behind More.
    if (shownWhenCollapsed)
    {
        if (window->isHidden())
            window->showWindow(true);
        return;
    }
    // A control that waits in the expanded set needs the way to it.
    if (!window->isHidden())
        window->showWindow(false);
    if (m_more->isValid())
        m_more->showWindow(true);
}

bool CToggledControlsBarPanel::isCollapsed() const
{
    // Before setupControls More has no valid window, so the bar does not count as collapsed and
    // expand does nothing.
    return m_more->isValid() && !m_more->isHidden();
}

bool CToggledControlsBarPanel::isInCollapsedSet(const Poker::scl::IControl* control) const
{
    for (const CEntry& entry : m_entries)
    {
        if (entry.control == control && entry.shownWhenCollapsed)
            return true;
    }
    return false;
}

// Not the opposite of isInCollapsedSet: a control that was never added is in neither set.
bool CToggledControlsBarPanel::isInExpandedSet(const Poker::scl::IControl* control) const
{
    for (const CEntry& entry : m_entries)
    {
        if (entry.control == control && !entry.shownWhenCollapsed)
            return true;
    }
    return false;
}

bool CToggledControlsBarPanel::hasExpandedSet() const
{
    for (const CEntry& entry : m_entries)
    {
        if (!entry.shownWhenCollapsed)
            return true;
    }
    return false;
}

bool CToggledControlsBarPanel::switching() const
{
    return m_collapseAnimator != nullptr && m_collapseAnimator->isAnimating();
}

void CToggledControlsBarPanel::switchAtOnce(bool expanded)
{
    (expanded ? m_more : m_less)->showWindow(false);
    // When expanding, entries with shownWhenCollapsed false are shown and the others hidden; when
    // collapsing it is the reverse.
    for (const CEntry& entry : m_entries)
        showControl(entry.control, entry.shownWhenCollapsed != expanded);
    // Without further controls More leads nowhere: it keeps what the skin gave it.
    if (expanded || hasExpandedSet())
        (expanded ? m_less : m_more)->showWindow(true);
}

void CToggledControlsBarPanel::slide(bool expanding)
{
    // The button that was pressed leaves together with its set.
    std::vector<Poker::scl::IWindow*> leaving{expanding ? m_more.get() : m_less.get()};
    std::vector<Poker::scl::IWindow*> arriving;
    if (expanding || hasExpandedSet())
        arriving.push_back(expanding ? m_less.get() : m_more.get());
    for (const CEntry& entry : m_entries)
    {
        Poker::scl::IWindow* window = toggledControlsBarPanelWindowOf(entry.control);
        if (window == nullptr)
            continue;
        // Expanding, the collapsed set leaves; collapsing, the expanded set does.
        (entry.shownWhenCollapsed == expanding ? leaving : arriving).push_back(window);
    }
    // viewDidDisappear gives the animator up, so a slide normally makes a new one. Registering the
    // handler only here keeps one that is reused from reporting twice.
    if (!m_collapseAnimator)
    {
        m_collapseAnimator = std::make_unique<Poker::scl::CViewStackController>();
        m_collapseAnimator->addEventsHandler(this);
    }
    // Expanding, the row moves to the left: out over the left edge, in from the right one.
    m_collapseAnimator->hideViews(leaving, expanding ? kLeftEdge : kRightEdge, false);
    // Collapsing mirrors this: out over the right edge, in from the left.
    m_collapseAnimator->showViews(arriving, expanding ? kRightEdge : kLeftEdge, true);
}

void CToggledControlsBarPanel::expand(bool animated)
{
    // A bar without further controls has nothing to switch to: expanding would only empty it.
    if (!isCollapsed() || !hasExpandedSet() || switching())
        return;
    if (animated)
        slide(true);
    else
        switchAtOnce(true);
}

void CToggledControlsBarPanel::collapse(bool animated)
{
    // In a bar that was never set up More is not valid either, so isCollapsed is false and the
    // test of Less is what stops the call.
    if (isCollapsed() || !m_less->isValid() || switching())
        return;
    if (animated)
        slide(false);
    else
        switchAtOnce(false);
}

void CToggledControlsBarPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CToggledControlsBarPanel::onClick", [&] {
        auto* window = dynamic_cast<Poker::scl::IWindow*>(button);
        // A button without a window gets 0, which matches neither id and ends in the last branch.
        const std::int32_t id = window != nullptr ? window->controlId() : 0;
        if (id == kMoreId)
            expand(true);
        else if (id == kLessId)
            collapse(true);
        else
        {
            showInformation("Not handled!", window != nullptr ? window->text() : zad::base::CStringUtf8());
        }
    });
}

void CToggledControlsBarPanel::viewDidDisappear(Poker::scl::CViewStackController* controller,
                                                Poker::scl::IWindow* view, bool animated)
{
    // The panel can itself be the view that disappeared; that case belongs to the base class and
    // must not touch the switch's animator below.
    if (view == static_cast<Poker::scl::IWindow*>(this))
    {
        // The panel's own hide.
        CWidgetPokerPanel::viewDidDisappear(controller, view, animated);
        return;
    }
    zad::base::callGuarded("CToggledControlsBarPanel::viewDidDisappear", [&] {
        if (view == m_more.get())
            m_more->setPosition(m_morePosition);
        else if (view == m_less.get())
            m_less->setPosition(m_lessPosition);
        for (const CEntry& entry : m_entries)
        {
            if (toggledControlsBarPanelWindowOf(entry.control) == view)
                entry.control->setPosition(entry.position);
        }
        // If several views left, the first report gives up the animator; later ones still restore
        // their place above and stop here.
        if (!m_collapseAnimator)
            return;
        // The animator is still delivering its end: it goes once control is back in the loop.
        std::shared_ptr<Poker::scl::CViewStackController> finished(m_collapseAnimator.release());
        // The shared_ptr keeps the lambda copyable, which a captured unique_ptr would not. As the
        // member is null from the release on, switching() is already false and the next slide
        // makes its own animator.
        postDeferredCall([finished]() mutable { finished.reset(); }, false);
    });
}

}  // namespace Poker::forms
