/*
 * Keeps an ordered stack of windows with the last entry as the one on view, and updates a bar of
 * back button, title and right button whenever the top changes. A change usually runs through the
 * same steps: tell the listeners it is about to happen, ask ensureAnimator for an animator and set
 * the move up, change the stack and the bar, then start the transition. When no animator takes the
 * move, the windows are switched at once and the closing notification goes out from here. The
 * panel methods further down share the animator and the listeners but leave the stack alone.
 */
#include "scl/view_stack_controller.h"

#include <algorithm>
#include <utility>

#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/qt_quick_view_stack_animator.h"
#include "scl/qt_view_stack_animator.h"
#include "scl/static.h"
#include "scl/window.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

// The bodies are empty so that a listener overrides only the events it needs.
IViewStackControllerEvents::~IViewStackControllerEvents() = default;
void IViewStackControllerEvents::viewWillAppear(CViewStackController*, IWindow*, CViewStackViewInfo*, bool) {}
void IViewStackControllerEvents::viewWillDisappear(CViewStackController*, IWindow*, bool) {}
void IViewStackControllerEvents::viewDidAppear(CViewStackController*, IWindow*, CViewStackViewInfo*, bool) {}
void IViewStackControllerEvents::viewDidDisappear(CViewStackController*, IWindow*, bool) {}
void IViewStackControllerEvents::viewWillResize(CViewStackController*, IWindow*, bool) {}
void IViewStackControllerEvents::viewDidResize(CViewStackController*, IWindow*, bool) {}

namespace
{

// The lock is held during the search because the global bundle holder is shared.
bool globalHasBackText()
{
    CStringBundleHolder& global = CStringBundle::globalInstance();
    zad::base::CCriticalSectionLock lock(global.lock);
    return global.bundle.hasText(CStringUtf8(CViewStackController::kBackTextKey), global.suffix);
}

// Counterpart of the read in showBackButton: a control's currentPosition goes back through
// setPosition, a plain window's windowRect through setWindowRect, so a saved position is written
// the same way it was read.
void placeWindow(IWindow* window, const CPosition& position)
{
    if (auto* control = dynamic_cast<IControl*>(window))
        control->setPosition(position);
    else
        window->setWindowRect(position);
}

void checkForScrollable(IWindow* view)
{
    if (IForm* form = IForm::fromWindow(view))
        form->checkForScrollable(false);
}

}  // namespace

CViewStackController::CViewStackController(IWindow* root, ViewInfo* rootInfo, IWindow* backButton,
                                           IWindow* titleControl, IWindow* rightButton, bool rootHasBackButton)
    : m_backButton(backButton), m_titleControl(titleControl), m_rightButton(rightButton),
      m_rootHasBackButton(rootHasBackButton)
{
    // Takes ownership before the null test, so the info is freed even when there is no root. The
    // root is neither shown nor announced to listeners here; only the bar is filled in.
    std::unique_ptr<ViewInfo> info(rootInfo);
    if (root == nullptr)
        return;
    adopt(root);
    m_stack.push_back(CEntry{root, std::move(info)});
    applyNavigation(false);
}

CViewStackController::CViewStackController() = default;

CViewStackController::~CViewStackController()
{
    // The listeners go first, so nothing that happens while the animator and the views are torn
    // down can reach them. The animator goes before the views it may be moving. removeAllViews
    // deletes it again, which is harmless because the QPointer is null by then.
    m_listeners.clear();
    delete m_animator.data();
    removeAllViews();
}

// Removing first keeps each handler in the list once; adding it again moves it to the end of the
// calling order. Handlers are not owned, so they must unregister before they are destroyed.
void CViewStackController::addEventsHandler(IViewStackControllerEvents* handler)
{
    removeEventsHandler(handler);
    if (handler != nullptr)
        m_listeners.push_back(handler);
}

void CViewStackController::removeEventsHandler(IViewStackControllerEvents* handler)
{
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), handler);
    if (found != m_listeners.end())
        m_listeners.erase(found);
}

template <typename Call>
void CViewStackController::notifyEach(Call call)
{
    // A listener may unregister itself or others; those registered meanwhile wait for the next one.
    const std::vector<IViewStackControllerEvents*> copy = m_listeners;
    for (IViewStackControllerEvents* listener : copy)
    {
        // Example: with A, B and C registered, A removes B during its call. The copy still holds
        // B, but the search in the live list fails and C is called next.
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            call(listener);
    }
}

// The info is null for single panels, which have no stack entry, and may be null for a stacked
// view pushed without one, so listeners must test it.
void CViewStackController::notifyAppear(bool before, IWindow* view, ViewInfo* info, bool animated)
{
    notifyEach([&](IViewStackControllerEvents* listener) {
        if (before)
            listener->viewWillAppear(this, view, info, animated);
        else
            listener->viewDidAppear(this, view, info, animated);
    });
}

void CViewStackController::notifyDisappear(bool before, IWindow* view, bool animated)
{
    notifyEach([&](IViewStackControllerEvents* listener) {
        if (before)
            listener->viewWillDisappear(this, view, animated);
        else
            listener->viewDidDisappear(this, view, animated);
    });
}

void CViewStackController::notifyResize(bool before, IWindow* view, bool animated)
{
    notifyEach([&](IViewStackControllerEvents* listener) {
        if (before)
            listener->viewWillResize(this, view, animated);
        else
            listener->viewDidResize(this, view, animated);
    });
}

// A form is closed only while its window is valid, but the object is deleted in either case. The
// pointer is dead afterwards, so callers send their last notification about the view first.
void CViewStackController::closeView(IWindow* view)
{
    if (view == nullptr)
        return;
    IForm* form = IForm::fromWindow(view);
    if (form != nullptr)
    {
        if (view->isValid())
            form->close(-1);
    }
    else
        view->destroyWindow();
    delete view;
}

// Without this a form could delete itself on close, and the delete in closeView would then hit
// freed memory. Windows that are not forms need no such switch.
void CViewStackController::adopt(IWindow* view)
{
    // The stack deletes its views itself.
    if (IForm* form = IForm::fromWindow(view))
        form->setAutoDelete(false);
}

// Gives -1 for a view that is not on the stack. Null entries are never stored, so a null argument
// gives -1 as well.
std::int32_t CViewStackController::indexOf(const IWindow* view) const
{
    for (std::size_t i = 0; i < m_stack.size(); ++i)
    {
        if (m_stack[i].view == view)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Bottom entry first. The vector is a copy, so the stack may change while the caller walks it, but
// the windows still belong to the stack.
std::vector<IWindow*> CViewStackController::views() const
{
    std::vector<IWindow*> result;
    result.reserve(m_stack.size());
    for (const CEntry& entry : m_stack)
        result.push_back(entry.view);
    return result;
}

CViewStackController::ViewInfo* CViewStackController::topInfo() const
{
    return m_stack.empty() ? nullptr : m_stack.back().info.get();
}

// Null has two meanings here: the view is not on the stack, or its entry was added without an
// info.
CViewStackController::ViewInfo* CViewStackController::infoOf(const IWindow* view) const
{
    const std::int32_t index = indexOf(view);
    return index < 0 ? nullptr : m_stack[static_cast<std::size_t>(index)].info.get();
}

bool CViewStackController::isAnimating() const
{
    return m_animator != nullptr && m_animator->isRunning();
}

void CViewStackController::setAnimationDuration(std::int32_t milliseconds)
{
    if (milliseconds < 1)
        return;
    // Remembered as well as passed on, because ensureAnimator may create another animator later
    // and has to give it the same duration. The initial 0 means none was set.
    m_duration = milliseconds;
    if (m_animator != nullptr)
        m_animator->setDuration(milliseconds);
}

// There is one animator at a time, made for kind 0 or 1. A request for a different kind deletes
// the present one, which also clears the QPointer, so a pointer obtained earlier must not be kept
// across another call. Any other kind yields null, which callers take as "switch at once".
QtViewStackAnimatorBase* CViewStackController::ensureAnimator(std::int32_t kind)
{
    if (m_animator != nullptr && m_animator->kind() != kind)
        delete m_animator.data();
    if (m_animator == nullptr && (kind == 0 || kind == 1))
    {
        if (kind == 0)
            m_animator = new QtViewStackAnimator(this);
        else
            m_animator = new QtQuickViewStackAnimator(this);
        if (m_duration >= 1)
            m_animator->setDuration(m_duration);
    }
    return m_animator.data();
}

// True between setting a transition up and starting it, as after showViews with start false.
// Callers must ask before they add their own move, since that move would make the answer true as
// well.
bool CViewStackController::hasPreparedTransition() const
{
    return m_animator != nullptr && m_animator->hasTransition() && !m_animator->isRunning();
}

void CViewStackController::startTransition(bool joinedPrepared)
{
    // A set-up that joined a prepared transition leaves the start to whoever prepared it.
    if (m_animator == nullptr || joinedPrepared)
        return;
    m_animator->start();
}

// Only a running transition is aborted. One that is prepared but not started stays, so showViews
// and hideViews can gather panels over several calls.
void CViewStackController::finishRunningTransition()
{
    if (m_animator != nullptr && m_animator->isRunning())
        m_animator->abort();
}

CStringUtf8 CViewStackController::text(const CStringUtf8& key) const
{
    if (key.empty())
        return CStringUtf8();
    return m_textLookup ? m_textLookup(key) : CStringBundle::getGlobalText(key);
}

// With one entry the answer is m_rootHasBackButton; with two or more it is true; with none it is
// false.
bool CViewStackController::backButtonNeeded() const
{
    return m_stack.size() > 1 || (!m_stack.empty() && m_rootHasBackButton);
}

// With an empty stack the bar keeps its last state. Only the title passes through escapeMnemonics.
// The back text is chosen in order: the fixed global text (after a push or pop only), the
// backTitleKey of the entry below, then the root's own key when the root has a back button.
void CViewStackController::applyNavigation(bool pushOrPop)
{
    if (m_stack.empty())
        return;
    const CEntry& top = m_stack.back();
    const CStringUtf8 title = escapeMnemonics(top.info ? text(top.info->titleKey) : CStringUtf8());
    const CStringUtf8 right = top.info ? text(top.info->rightButtonKey) : CStringUtf8();
    CStringUtf8 back;
    if (pushOrPop && globalHasBackText())
        back = CStringBundle::getGlobalText(CStringUtf8(kBackTextKey));
    else if (m_stack.size() >= 2)
    {
        // In a stack of root, A and B this is A at index 1, the view a pop returns to.
        const CEntry& below = m_stack[m_stack.size() - 2];
        back = below.info ? text(below.info->backTitleKey) : CStringUtf8();
    }
    else if (m_rootHasBackButton && top.info)
        back = text(top.info->backTitleKey);
    updateNavigation(title, back, right);
}

// The three controls are handled independently, and one that is null or no longer valid is
// skipped. The title control is shown but never hidden, even for an empty title, while the right
// button is visible exactly when it has a text.
void CViewStackController::updateNavigation(const CStringUtf8& title, const CStringUtf8& backText,
                                            const CStringUtf8& rightText)
{
    if (m_manageBackButton && m_backButton != nullptr && m_backButton->isValid())
    {
        // Set before showBackButton below reads the button's width to work out how far the title
        // moves.
        if (m_useBackText)
            m_backButton->setText(backText);
        const bool needed = backButtonNeeded();
        // Acts only when the visibility has to change. Going from two entries to three finds the
        // button already visible, so the title is not shifted a second time.
        if (needed && !m_backButton->isVisible())
            showBackButton(true);
        else if (!needed && m_backButton->isVisible())
        {
            // The title goes back only to a place it was moved from: a back button the skin shows
            // at first has moved nothing.
            IWindow* title = m_titleSaved ? m_titleControl : nullptr;
            // Cleared as the title is sent back, so the saved position is used once and the next
            // showBackButton saves a new one.
            m_titleSaved = false;
            if (QtViewStackAnimatorBase* animator = ensureAnimator(m_backButton->kind()))
                animator->setBackButton(m_backButton, false, title, m_savedTitlePosition);
            else
            {
                m_backButton->showWindow(false);
                if (title != nullptr && title->isValid())
                    placeWindow(title, m_savedTitlePosition);
            }
        }
    }
    if (m_titleControl != nullptr && m_titleControl->isValid())
    {
        // This is the text parameter again; the window pointer of the same name ended with the
        // block above.
        m_titleControl->setText(title);
        if (!m_titleControl->isVisible())
            m_titleControl->showWindow(true);
    }
    if (m_rightButton != nullptr && m_rightButton->isValid())
    {
        m_rightButton->setText(rightText);
        if (!rightText.empty() && !m_rightButton->isVisible())
            m_rightButton->showWindow(true);
        else if (rightText.empty() && m_rightButton->isVisible())
            m_rightButton->showWindow(false);
    }
}

// Expects the bar's controls at their unshifted places, because showBackButton saves the title's
// present position as the one to return to.
void CViewStackController::layoutNavigationBar(bool animated)
{
    if (!m_manageBackButton || m_backButton == nullptr || !m_backButton->isValid())
        return;
    if (backButtonNeeded())
    {
        showBackButton(animated);
        return;
    }
    // A skin may show the button from the start; with nothing to go back to it goes.
    m_titleSaved = false;
    if (m_backButton->isVisible())
        m_backButton->showWindow(false);
}

void CViewStackController::showBackButton(bool viaAnimator)
{
    if (!m_manageBackButton || !backButtonNeeded() || m_backButton == nullptr || !m_backButton->isValid())
        return;
    CPosition position;
    const bool hasTitle = m_titleControl != nullptr && m_titleControl->isValid();
    if (hasTitle)
    {
        if (auto* control = dynamic_cast<IControl*>(m_titleControl))
            position = control->currentPosition;
        else
            position = m_titleControl->windowRect();
        // Saved before the shift below, as this is where updateNavigation puts the title when the
        // button goes.
        m_savedTitlePosition = position;
        m_titleSaved = true;
        // Example: a button 40 wide gives a shift of 50. A start-anchored title at x 12 moves to
        // 62; a centred one 300 wide shrinks to 250 and keeps its x. With other anchors the
        // position is unchanged.
        const std::int32_t shift = m_backButton->windowRect().width + 10;
        if (position.hAnchor == CPosition::kAnchorStart)
            position.x += shift;
        else if (position.hAnchor == CPosition::kAnchorCentre)
            position.width -= shift;
    }
    // Without the animator path only the title is moved below; the button's visibility is left as
    // it is. If the path is wanted but no animator exists, the button is shown directly and the
    // title follows at once.
    if (viaAnimator)
    {
        if (QtViewStackAnimatorBase* animator = ensureAnimator(m_backButton->kind()))
        {
            animator->setBackButton(m_backButton, true, hasTitle ? m_titleControl : nullptr, position);
            return;
        }
        m_backButton->showWindow(true);
    }
    if (hasTitle)
        placeWindow(m_titleControl, position);
}

// Takes over the view and the info on every path. The first view on an empty stack appears at once
// even when animation is asked for, since there is nothing to slide away.
void CViewStackController::push(IWindow* view, ViewInfo* info, bool animated)
{
    std::unique_ptr<ViewInfo> owned(info);
    if (view == nullptr)
        return;
    // Only an animated push is refused while a transition runs; one without animation goes ahead.
    if (animated && isAnimating())
    {
        closeView(view);
        return;
    }
    if (m_stack.empty())
    {
        adopt(view);
        m_stack.push_back(CEntry{view, std::move(owned)});
        view->showWindow(true);
        notifyAppear(true, view, topInfo(), false);
        applyNavigation(true);
        checkForScrollable(view);
        notifyAppear(false, view, topInfo(), false);
        return;
    }
    IWindow* previous = m_stack.back().view;
    QtViewStackAnimatorBase* animator = nullptr;
    // Read before slideForward, which sets up a transition itself and would make every push look
    // like a joined one.
    const bool joined = hasPreparedTransition();
    if (animated)
    {
        // The animator follows the kind of the bottom view, so the whole stack uses one back end.
        animator = ensureAnimator(m_stack.front().view->kind());
        if (animator != nullptr && !animator->slideForward(previous, view, false))
            animator = nullptr;
    }
    const bool animating = animator != nullptr;
    notifyDisappear(true, previous, animating);
    if (!animating)
    {
        previous->showWindow(false);
        view->showWindow(true);
    }
    adopt(view);
    m_stack.push_back(CEntry{view, std::move(owned)});
    // The info lives on the heap, so this pointer stays good when m_stack grows and moves its
    // entries.
    ViewInfo* added = m_stack.back().info.get();
    notifyAppear(true, view, added, animating);
    applyNavigation(true);
    if (!animating)
    {
        notifyDisappear(false, previous, false);
        checkForScrollable(view);
        notifyAppear(false, view, added, false);
        return;
    }
    // Started last, after the entry is on the stack and the bar has handed its back button change
    // to the animator. The closing notifications then come from the animator when the transition
    // ends.
    startTransition(joined);
}

// The root cannot be popped. A refused pop, with fewer than two entries or with animation asked
// for while a transition runs, returns the unchanged count.
std::int32_t CViewStackController::pop(bool animated)
{
    if (m_stack.size() < 2)
        return static_cast<std::int32_t>(m_stack.size());
    if (animated && isAnimating())
        return static_cast<std::int32_t>(m_stack.size());
    IWindow* leaving = m_stack.back().view;
    IWindow* next = m_stack[m_stack.size() - 2].view;
    QtViewStackAnimatorBase* animator = nullptr;
    if (animated)
    {
        animator = ensureAnimator(m_stack.front().view->kind());
        // On success the animator owns the popped view and closes it at the end.
        if (animator != nullptr && !animator->slideBack(leaving, next, true))
            animator = nullptr;
    }
    const bool animating = animator != nullptr;
    notifyDisappear(true, leaving, animating);
    // This frees the entry's info, but the window lives on through the leaving pointer until the
    // animator or closeView below ends it.
    m_stack.pop_back();
    CEntry& top = m_stack.back();
    notifyAppear(true, top.view, top.info.get(), animating);
    applyNavigation(true);
    if (animating)
    {
        m_animator->start();
        return static_cast<std::int32_t>(m_stack.size());
    }
    leaving->showWindow(false);
    top.view->showWindow(true);
    notifyDisappear(false, leaving, false);
    checkForScrollable(top.view);
    // Reads the top from the stack again, because a listener told of the disappearance may have
    // changed it.
    if (!m_stack.empty())
        notifyAppear(false, m_stack.back().view, m_stack.back().info.get(), false);
    // Closed last, so the listeners above still received a live window.
    closeView(leaving);
    return static_cast<std::int32_t>(m_stack.size());
}

// Pops without animation until the view is on top. With root, A, B and C, popTo(A) closes C, then
// B, and announces A's coming appearance between B's two disappearance calls. A view that is not
// on the stack leaves only the root. If the view is already on top, nothing is closed and it is
// merely shown again.
void CViewStackController::popTo(IWindow* view)
{
    if (m_animator != nullptr)
        m_animator->abort();
    while (m_stack.size() >= 2 && m_stack.back().view != view)
    {
        IWindow* removed = m_stack.back().view;
        notifyDisappear(true, removed, false);
        m_stack.pop_back();
        if (m_stack.back().view == view)
            notifyAppear(true, view, m_stack.back().info.get(), false);
        notifyDisappear(false, removed, false);
        closeView(removed);
    }
    if (m_stack.empty())
        return;
    showTop(m_stack.back().view, m_stack.back().info.get());
}

// Passes false to applyNavigation, so the back text comes from the entry keys and not from the
// fixed global text.
void CViewStackController::showTop(IWindow* view, ViewInfo* info)
{
    if (view->isValid() && !view->isVisible())
        view->showWindow(true);
    applyNavigation(false);
    checkForScrollable(view);
    notifyAppear(false, view, info, false);
}

// Puts a view beneath an existing one, hidden and without telling the listeners. With an empty
// stack there is nothing to go beneath, so the view is closed and deleted.
void CViewStackController::insertView(IWindow* view, ViewInfo* info, IWindow* before)
{
    std::unique_ptr<ViewInfo> owned(info);
    if (view == nullptr)
        return;
    if (m_stack.empty())
    {
        closeView(view);
        return;
    }
    const std::int32_t index = indexOf(before);
    if (index < 0)
    {
        // An unknown or null "before" makes this a plain push to the top. release hands the info
        // on, so push becomes its only owner.
        push(view, owned.release(), false);
        return;
    }
    adopt(view);
    view->showWindow(false);
    // Example: in root, A, B with "before" being B, the index is 2 and the result is root, A,
    // view, B.
    m_stack.insert(m_stack.begin() + index, CEntry{view, std::move(owned)});
}

// The last remaining entry cannot be removed. The top goes through pop, which shows the view below
// and notifies; a lower entry was not on show, so it is closed without notification.
void CViewStackController::removeView(IWindow* view)
{
    if (m_stack.size() < 2)
        return;
    const std::int32_t index = indexOf(view);
    if (index < 0)
        return;
    if (static_cast<std::size_t>(index) == m_stack.size() - 1)
    {
        pop(false);
        return;
    }
    m_stack.erase(m_stack.begin() + index);
    closeView(view);
}

void CViewStackController::removeAllViews()
{
    // Deleted first so that no transition still refers to a view closed below. ensureAnimator
    // makes a new one when next needed.
    delete m_animator.data();
    while (!m_stack.empty())
    {
        IWindow* view = m_stack.back().view;
        // The entry leaves the stack before its window is closed, so code that runs during the
        // close no longer finds the view there. Listeners are not told.
        m_stack.pop_back();
        closeView(view);
    }
}

void CViewStackController::refreshTop()
{
    if (m_stack.empty())
        return;
    CEntry& top = m_stack.back();
    notifyAppear(true, top.view, top.info.get(), false);
    showTop(top.view, top.info.get());
}

void CViewStackController::attachView(IWindow* view)
{
    if (view == nullptr)
        return;
    // Tested before ensureAnimator is called, since a view of another kind would make it delete
    // the running animator.
    if (isAnimating())
    {
        notifyDisappear(true, view, false);
        view->showWindow(false);
        notifyDisappear(false, view, false);
        return;
    }
    notifyDisappear(true, view, true);
    const bool joined = hasPreparedTransition();
    QtViewStackAnimatorBase* animator = ensureAnimator(view->kind());
    if (animator != nullptr && animator->present(view, true))
    {
        startTransition(joined);
        return;
    }
    view->showWindow(true);
    notifyDisappear(false, view, false);
}

void CViewStackController::slideView(IWindow* panel, bool in)
{
    if (panel == nullptr)
        return;
    if (in)
        notifyAppear(true, panel, nullptr, true);
    else
        notifyDisappear(true, panel, true);
    const bool joined = hasPreparedTransition();
    // While a transition runs the panel gets no animator and is switched at once below, so the
    // running one is neither replaced nor disturbed.
    QtViewStackAnimatorBase* animator = isAnimating() ? nullptr : ensureAnimator(panel->kind());
    if (animator != nullptr && animator->present(panel, in))
    {
        startTransition(joined);
        return;
    }
    panel->showWindow(in);
    if (in)
        notifyAppear(false, panel, nullptr, false);
    else
        notifyDisappear(false, panel, false);
}

void CViewStackController::hideView(IWindow* panel)
{
    if (panel == nullptr)
        return;
    // The flag decides both what the listeners are told and whether an animator is asked for.
    const bool animated = !isAnimating();
    notifyDisappear(true, panel, animated);
    const bool joined = hasPreparedTransition();
    QtViewStackAnimatorBase* animator = animated ? ensureAnimator(panel->kind()) : nullptr;
    if (animator != nullptr && animator->fade(panel, false, nullptr))
    {
        startTransition(joined);
        return;
    }
    panel->showWindow(false);
    // Reports false even if the first call announced an animation: reaching this line means the
    // panel was hidden at once.
    notifyDisappear(false, panel, false);
}

void CViewStackController::fadeView(IWindow* panel, bool show)
{
    if (panel == nullptr)
        return;
    const bool animated = !isAnimating();
    if (show)
        notifyAppear(true, panel, nullptr, animated);
    else
        notifyDisappear(true, panel, animated);
    const bool joined = hasPreparedTransition();
    QtViewStackAnimatorBase* animator = animated ? ensureAnimator(panel->kind()) : nullptr;
    if (animator != nullptr && animator->fade(panel, show, nullptr))
    {
        startTransition(joined);
        return;
    }
    panel->showWindow(show);
    if (show)
        notifyAppear(false, panel, nullptr, false);
    else
        notifyDisappear(false, panel, false);
}

// Unlike sliding and fading, a resize ends a running transition first and then sets up its own.
void CViewStackController::resizeView(IWindow* panel, const CPosition& target)
{
    if (panel == nullptr)
        return;
    finishRunningTransition();
    notifyResize(true, panel, true);
    const bool joined = hasPreparedTransition();
    QtViewStackAnimatorBase* animator = ensureAnimator(panel->kind());
    if (animator != nullptr && animator->resize(panel, target))
    {
        startTransition(joined);
        return;
    }
    panel->setWindowRect(target);
    notifyResize(false, panel, false);
}

void CViewStackController::showViewAnimated(IWindow* panel, std::int32_t direction)
{
    showViews({panel}, direction, true);
}

void CViewStackController::hideViewAnimated(IWindow* panel, std::int32_t direction)
{
    hideViews({panel}, direction, true);
}

// A panel the animator does not take is shown and reported at once while the others still slide.
// Panels gathered for one transition need the same kind(), because ensureAnimator replaces the
// animator when the kind changes. An empty list returns before start is looked at, so the call
// meant to start the gathered panels must not be empty.
void CViewStackController::showViews(const std::vector<IWindow*>& panels, std::int32_t direction, bool start)
{
    if (panels.empty())
        return;
    finishRunningTransition();
    for (IWindow* panel : panels)
    {
        if (panel == nullptr)
            continue;
        notifyAppear(true, panel, nullptr, true);
        QtViewStackAnimatorBase* animator = ensureAnimator(panel->kind());
        if (animator == nullptr || !animator->edgeSlide(panel, true, direction))
        {
            panel->showWindow(true);
            notifyAppear(false, panel, nullptr, false);
        }
    }
    // The caller that gathers panels over several calls starts with the last one.
    if (start && m_animator != nullptr)
        m_animator->start();
}

// May add to what showViews prepared with start false, so that some panels leave while others
// enter in one transition. The rules on kind and on an empty list are the same as there.
void CViewStackController::hideViews(const std::vector<IWindow*>& panels, std::int32_t direction, bool start)
{
    if (panels.empty())
        return;
    finishRunningTransition();
    for (IWindow* panel : panels)
    {
        if (panel == nullptr)
            continue;
        notifyDisappear(true, panel, true);
        QtViewStackAnimatorBase* animator = ensureAnimator(panel->kind());
        if (animator == nullptr || !animator->edgeSlide(panel, false, direction))
        {
            panel->showWindow(false);
            notifyDisappear(false, panel, false);
        }
    }
    // The caller that gathers panels over several calls starts with the last one.
    if (start && m_animator != nullptr)
        m_animator->start();
}

}  // namespace Poker::scl
