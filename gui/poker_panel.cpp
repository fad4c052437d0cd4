/*
 * Tracks which panels exist, chooses how a panel moves, and fits its window to the parent form. A
 * process-wide set, filled by the constructor and emptied by the destructor, answers liveness
 * questions without touching the object. Size and scaling both rest on one test, whether the
 * parent form's fitted background differs from its design size. Hidden states are saved to and
 * restored from a queue owned by the caller.
 */
#include "gui/poker_panel.h"

#include <unordered_set>

#include "scl/form.h"
#include "scl/resizer.h"
#include "scl/window.h"

namespace Poker::gui
{

namespace
{

// A function-local static is built on first use, so panels created during static initialization
// find it ready.
std::unordered_set<const IPokerPanel*>& livePanels()
{
    static std::unordered_set<const IPokerPanel*> panels;
    return panels;
}

}  // namespace

IPokerPanel::IPokerPanel()
{
    livePanels().insert(this);
}

IPokerPanel::~IPokerPanel()
{
    livePanels().erase(this);
}

bool IPokerPanel::isAlive(const IPokerPanel* panel)
{
    // Only the address is looked up. If a new panel reuses the address of a destroyed one, the
    // answer is true again.
    return panel != nullptr && livePanels().count(panel) != 0;
}

// Purely centred anchors have no edge to slide to and fade: 3, 12 and 15. Others pass through as
// the direction, so 7 (centred horizontally, top) slides with direction 7. Without an anchor the
// vertical one decides.
IPokerPanel::Movement IPokerPanel::movementFor(std::int32_t anchor, std::int32_t verticalAnchor)
{
    Movement movement;
    if (anchor == 0)
    {
        if (verticalAnchor == Poker::scl::CPosition::kAnchorCentre)
            movement.fade = true;
        else
            movement.direction = verticalAnchor == Poker::scl::CPosition::kAnchorEnd ? kAnchorBottom : kAnchorTop;
        return movement;
    }
    if (anchor == kAnchorHCentre || anchor == kAnchorVCentre || anchor == (kAnchorHCentre | kAnchorVCentre))
    {
        movement.fade = true;
        return movement;
    }
    movement.direction = anchor;
    return movement;
}

// Without a valid window or a parent form the answer is false, which means no scaling.
bool IPokerPanel::parentLayoutChanged()
{
    Poker::scl::IWindow* window = panelWindow();
    if (window == nullptr || !window->isValid())
        return false;
    const Poker::scl::IForm* parent = Poker::scl::IForm::fromWindow(window->parentWindow(true));
    return parent != nullptr && parent->designSize() != parent->fittedBackgroundSize();
}

bool IPokerPanel::isScaledWithForm() const
{
    return const_cast<IPokerPanel*>(this)->parentLayoutChanged();
}

bool IPokerPanel::contentSize(Poker::scl::CSize& size)
{
    Poker::scl::IForm* form = panelForm();
    size = form != nullptr ? Poker::scl::CSize(form->backgroundWidth(), form->backgroundHeight())
                           : Poker::scl::CSize(0, 0);
    if (parentLayoutChanged())
    {
        // No null checks are needed: parentLayoutChanged returned true, so the window is valid and
        // has a parent form.
        const Poker::scl::IForm* parent = Poker::scl::IForm::fromWindow(panelWindow()->parentWindow(true));
        const Poker::scl::CResizer resizer(parent->designSize(), parent->fittedBackgroundSize(), resizePolicy);
        size.width = resizer.scaleWidth(size.width);
        size.height = resizer.scaleHeight(size.height);
    }
    return true;
}

void IPokerPanel::updatePosition()
{
    takeContentSize();
    Poker::scl::IWindow* window = panelWindow();
    if (window == nullptr || !window->isValid())
        return;
    // Copied after takeContentSize, so it holds the completed size, and written back at the end
    // because moving the window may change currentPosition.
    const Poker::scl::CPosition saved = currentPosition;
    const QPoint corner = saved.topLeft();
    window->setGeometry(corner.x(), corner.y(), saved.width, saved.height);
    currentPosition = saved;
}

void IPokerPanel::pushVisibility(std::deque<bool>& list)
{
    Poker::scl::IWindow* window = panelWindow();
    list.push_back(window == nullptr || !window->isValid() || window->isHidden());
}

void IPokerPanel::popVisibility(std::deque<bool>& list)
{
    if (list.empty())
        return;
    // The entry is consumed even if the window is gone; otherwise later panels sharing the queue
    // would read the wrong states. Pops must follow the order of the pushes.
    const bool hidden = list.front();
    list.pop_front();
    Poker::scl::IWindow* window = panelWindow();
    if (window != nullptr && window->isValid() && window->isHidden() != hidden)
        window->showWindow(!hidden);
}

}  // namespace Poker::gui
