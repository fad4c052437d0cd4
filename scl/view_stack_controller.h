#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QPointer>

#include "base/string_utf8.h"
#include "scl/position.h"
#include "scl/view_stack_controller_events.h"

namespace Poker::scl
{

class IWindow;
class QtViewStackAnimatorBase;

// A stack of views (panels) shown one at a time in a navigation area, with a navigation bar of
// a back button (the title of the view to return to, or the fixed localised "back" text), a
// title and a right-hand button. Pushes and pops are played by a view-stack animator of the
// views' back end; listeners hear before and after every appearance, disappearance and resize.
// Made empty, the controller slides, fades and resizes single panels for the dialog framework.
//
// The controller owns the views and infos it is handed, even those it refuses: a refused view is
// closed and deleted at once. Titles are skin texts read through the text look-up the owner sets
// (the global strings until then). GUI thread only.
class CViewStackController
{
public:
    using ViewInfo = CViewStackViewInfo;
    using TextLookup = std::function<zad::base::CStringUtf8(const zad::base::CStringUtf8& key)>;

    // The key whose global text, when present, is the back button's text after push and pop.
    static constexpr const char* kBackTextKey = "common-string.only.btn-back";

    CViewStackController(IWindow* root, ViewInfo* rootInfo, IWindow* backButton, IWindow* titleControl,
                         IWindow* rightButton, bool rootHasBackButton);
    CViewStackController();
    ~CViewStackController();
    CViewStackController(const CViewStackController&) = delete;
    CViewStackController& operator=(const CViewStackController&) = delete;

    void addEventsHandler(IViewStackControllerEvents* handler);
    void removeEventsHandler(IViewStackControllerEvents* handler);

    void push(IWindow* view, ViewInfo* info, bool animated);
    // The number of entries left.
    std::int32_t pop(bool animated);
    void popTo(IWindow* view);
    void insertView(IWindow* view, ViewInfo* info, IWindow* before);
    void removeView(IWindow* view);
    void removeAllViews();
    // Hands a view that is not on the stack (a panel shown beside the top) to the animator: the
    // listeners hear it leave the top, before and after. While a transition runs it is only
    // hidden. The stack does not own it.
    void attachView(IWindow* view);
    void refreshTop();
    std::vector<IWindow*> views() const;
    bool isAnimating() const;

    void showBackButton(bool viaAnimator);
    // After the bar's controls were placed again (a skin applied): with the back button due the
    // title moves beside it, animated or at once; without, the back button hides.
    void layoutNavigationBar(bool animated);
    void updateNavigation(const zad::base::CStringUtf8& title, const zad::base::CStringUtf8& backText,
                          const zad::base::CStringUtf8& rightText);

    // Single panels; the stack is not involved.
    void slideView(IWindow* panel, bool in);
    void hideView(IWindow* panel);
    // Fades a single panel in or out (shown at once while another transition runs).
    void fadeView(IWindow* panel, bool show);
    void resizeView(IWindow* panel, const CPosition& target);
    // Direction: the edge codes 1 left, 2 right, 4 top, 8 bottom.
    void showViewAnimated(IWindow* panel, std::int32_t direction);
    void hideViewAnimated(IWindow* panel, std::int32_t direction);
    void showViews(const std::vector<IWindow*>& panels, std::int32_t direction, bool start);
    void hideViews(const std::vector<IWindow*>& panels, std::int32_t direction, bool start);

    // Also called by the animators at the end of a transition.
    void notifyAppear(bool before, IWindow* view, ViewInfo* info, bool animated);
    void notifyDisappear(bool before, IWindow* view, bool animated);
    void notifyResize(bool before, IWindow* view, bool animated);

    // The info of the top entry, or null.
    ViewInfo* topInfo() const;
    // The info of a view on the stack, or null.
    ViewInfo* infoOf(const IWindow* view) const;
    void setTextLookup(TextLookup lookup) { m_textLookup = std::move(lookup); }
    // Durations below 1 keep the animator's own.
    void setAnimationDuration(std::int32_t milliseconds);
    std::int32_t animationDuration() const { return m_duration; }
    void setUseBackText(bool use) { m_useBackText = use; }
    // Off: the owner alone decides about the back button; the stack neither sets its text nor
    // shows, hides or lays it out with the title beside it. On at first.
    void setManageBackButton(bool manage) { m_manageBackButton = manage; }
    bool managesBackButton() const { return m_manageBackButton; }
    QtViewStackAnimatorBase* animator() const { return m_animator.data(); }

    // Closes a view (a form with -1, another window destroyed) and deletes it.
    static void closeView(IWindow* view);

private:
    struct CEntry
    {
        IWindow* view = nullptr;
        std::unique_ptr<ViewInfo> info;
    };

    QtViewStackAnimatorBase* ensureAnimator(std::int32_t kind);
    bool hasPreparedTransition() const;
    void startTransition(bool joinedPrepared);
    void finishRunningTransition();
    zad::base::CStringUtf8 text(const zad::base::CStringUtf8& key) const;
    void applyNavigation(bool pushOrPop);
    bool backButtonNeeded() const;
    void adopt(IWindow* view);
    std::int32_t indexOf(const IWindow* view) const;
    void showTop(IWindow* view, ViewInfo* info);
    template <typename Call>
    void notifyEach(Call call);

    std::vector<CEntry> m_stack;
    IWindow* m_backButton = nullptr;
    IWindow* m_titleControl = nullptr;
    IWindow* m_rightButton = nullptr;
    CPosition m_savedTitlePosition;
    bool m_titleSaved = false;
    QPointer<QtViewStackAnimatorBase> m_animator;
    bool m_rootHasBackButton = false;
    bool m_useBackText = true;
    bool m_manageBackButton = true;
    std::vector<IViewStackControllerEvents*> m_listeners;
    TextLookup m_textLookup;
    std::int32_t m_duration = 0;
};

}  // namespace Poker::scl
