/*
 * Shows the jackpots one page at a time in a view stack and moves between them by buttons or by a
 * timer. A walk over the list of all jackpot kinds picks the next one that this container lists
 * and that the data model has available. Going forward pushes a page, going back reveals or
 * inserts one below the top and pops. When a page has appeared, an older page of the same kind is
 * removed, which keeps the stack short. Refreshing shows or hides the container and its buttons
 * and starts or stops the timer.
 */
#include "lobby/shell/jackpot_container_panel.h"

#include <charconv>
#include <string>

#include "app/ui_idiom.h"
#include "base/exception.h"
#include "gui/res_loader.h"
#include "scl/timer.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Casts a control's interface across to its window; an empty pointer gives null.
template <typename T>
Poker::scl::IWindow* jackpotContainerPanelWindowOf(const std::unique_ptr<T>& control)
{
    return dynamic_cast<Poker::scl::IWindow*>(control.get());
}

// A skin attribute as a base-10 32-bit number; false for anything else (the attribute then
// counts as absent).
bool readInteger(const zad::base::xml::CXmlElem& node, const char* name, std::int32_t& value)
{
    if (!node.hasAttribute(name))
        return false;
    const CStringUtf8 text = node.attribute(name).value();
    std::string digits(text.c_str(), text.size());
    // Blanks around the number are allowed, and a text of nothing but blanks counts as absent.
    const std::size_t first = digits.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    digits = digits.substr(first, digits.find_last_not_of(" \t\r\n") - first + 1);
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is taken off first.
    if (!digits.empty() && digits.front() == '+')
        digits.erase(0, 1);
    std::int32_t parsed = 0;
    const char* end = digits.data() + digits.size();
    const std::from_chars_result result = std::from_chars(digits.data(), end, parsed, 10);
    // The whole text has to be used up: "5000" is accepted, while "5000ms" stops at the m and is
    // refused. A number too large for 32 bits reports an error. The caller's value is not touched
    // in these cases.
    if (result.ec != std::errc() || result.ptr != end || digits.empty())
        return false;
    value = parsed;
    return true;
}

void showButton(const std::unique_ptr<Poker::scl::IButton>& button, bool shown)
{
    Poker::scl::IWindow* window = jackpotContainerPanelWindowOf(button);
    if (window == nullptr || !window->isValid())
        return;
    // When hidden equals wanted, the state is the opposite of what is asked for. The window is
    // touched only then, so repeated refreshes cause no needless calls.
    if (window->isHidden() == shown)
        window->showWindow(shown);
    if (window->isEnabled() != shown)
        window->setEnabled(shown);
}

}  // namespace

// Gives -1 for a null page and for a window that is no jackpot page.
JackpotKind jackpotKindOf(const Poker::scl::IWindow* page)
{
    const auto* info = dynamic_cast<const IJackPotInfoPanel*>(page);
    return info != nullptr ? info->jackpotKind() : -1;
}

IJackPotContainerPanel* IJackPotContainerPanel::createInstance(std::int32_t windowKind,
                                                               Poker::cdm::CClientDataModel* model,
                                                               Poker::cc::INotificationFeed* pump,
                                                               const CStringUtf8& node,
                                                               const std::vector<JackpotKind>& kinds,
                                                               const void* skinOwner)
{
    IJackPotContainerPanel* made = nullptr;
    switch (windowKind)
    {
    case 0:
        made = new CJackPotContainerPanelImpl<CNavigationControllerPanelImpl<Poker::gui::CWidgetPokerPanel>>(
            model, pump, node, kinds, skinOwner);
        break;
    case 1:
        made = new CJackPotContainerPanelImpl<CNavigationControllerPanelImpl<Poker::gui::CQuickPokerPanel>>(
            model, pump, node, kinds, skinOwner);
        break;
    default:
        return nullptr;
    }
    // Starting is a separate call after construction because it works through navigation() and
    // dialog(), which need the complete object.
    made->start();
    return made;
}

void IJackPotContainerPanel::start()
{
    // The first page comes before the handler is added: an empty container may have no view stack
    // yet, and there has to be one to listen to.
    showNextJackpot();
    if (navigation().viewStack != nullptr)
        navigation().viewStack->addEventsHandler(&stackEvents());
}

IJackPotContainerPanel::IJackPotContainerPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                               const CStringUtf8& node, const std::vector<JackpotKind>& kinds,
                                               const void* skinOwner)
    : m_model(model), m_pump(pump), m_node(node), m_kinds(kinds), m_owner(skinOwner)
{
}

IJackPotContainerPanel::~IJackPotContainerPanel()
{
    forwardButton.reset();
}

void IJackPotContainerPanel::createControls(std::int32_t kind)
{
    forwardButton.reset(Poker::scl::IButton::createInstance(kind, &navigation(), false, false));
}

// A node given to the constructor wins and is returned without asking the skin. Otherwise the
// phone or the general node is tried, and the navigation panel's own node is used when the skin
// has neither for the current idiom.
CStringUtf8 IJackPotContainerPanel::containerNode(const CStringUtf8& navigationNode)
{
    if (!m_node.empty())
        return m_node;
    const CStringUtf8 node = Poker::cc::isPhoneIdiom() ? CStringUtf8("/jackpot-container-panel_xphone")
                                                       : CStringUtf8("/jackpot-container-panel");
    return dialog().getResLoader().hasNode(node) ? node : navigationNode;
}

bool IJackPotContainerPanel::isListed(JackpotKind kind) const
{
    for (JackpotKind listed : m_kinds)
    {
        if (listed == kind)
            return true;
    }
    return false;
}

bool IJackPotContainerPanel::qualifies(JackpotKind kind) const
{
    return isListed(kind) && isJackpotAvailable(kind, m_model);
}

// Gives the nearest qualifying kind in the chosen direction, going round the end of the list. When
// no other kind qualifies, it gives back the kind it was called with, and callers compare the two
// to learn that there is nowhere to go.
JackpotKind IJackPotContainerPanel::nextKind(JackpotKind from, bool forward) const
{
    const std::vector<JackpotKind>& all = allJackpotKinds();
    const std::size_t count = all.size();
    std::size_t start = 0;
    bool known = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (all[i] == from)
        {
            start = i;
            known = true;
            break;
        }
    }
    // An unknown kind walks the whole list from its beginning (or its end, backwards).
    if (!known)
        start = forward ? count - 1 : 0;
    // With four kinds, forward from index 3 gives (3 + 1) % 4 = 0, and backward from index 0 gives
    // (0 + 4 - 1) % 4 = 3. Adding count first keeps the unsigned subtraction from wrapping. An
    // unknown kind has no start to stop at, so all entries get tested.
    for (std::size_t step = 1; step <= count; ++step)
    {
        const std::size_t at = forward ? (start + step) % count : (start + count - step % count) % count;
        if (known && at == start)
            break;
        if (qualifies(all[at]))
            return all[at];
    }
    return from;
}

std::vector<JackpotKind> IJackPotContainerPanel::pageKinds() const
{
    std::vector<JackpotKind> kinds;
    const INavigationControllerPanel& panel = navigation();
    if (panel.viewStack == nullptr)
        return kinds;
    // The order is that of the stack, with the top page last.
    for (Poker::scl::IWindow* page : panel.viewStack->views())
        kinds.push_back(jackpotKindOf(page));
    return kinds;
}

Poker::scl::IWindow* IJackPotContainerPanel::viewAreaWindow()
{
    auto* area = dynamic_cast<Poker::scl::IWindow*>(navigation().viewArea.get());
    return area != nullptr && area->isValid() ? area : nullptr;
}

// Builds a page inside the view area for use on an existing stack. The result is null when the
// area has no valid window or the page could not be made, and the callers then leave the top page
// as it is.
Poker::scl::IWindow* IJackPotContainerPanel::embedPage(JackpotKind kind)
{
    Poker::scl::IWindow* area = viewAreaWindow();
    if (area == nullptr)
        return nullptr;
    // The page is made with the container's own window kind, so that both belong to the same
    // window system.
    const std::int32_t windowKind = dynamic_cast<Poker::scl::IWindow&>(dialog()).kind();
    const CStringUtf8 node = dialog().getSkinNodeName() + "/jackpot-panel";
    Poker::gui::IPokerPanel* page = dialog().createPanel(
        area,
        [&]() -> Poker::gui::IPokerPanel* {
            return dynamic_cast<Poker::gui::IPokerPanel*>(
                IJackPotInfoPanel::createInstance(windowKind, m_model, m_pump, kind, m_owner, node));
        },
        true, true);
    return page != nullptr ? page->panelWindow() : nullptr;
}

void IJackPotContainerPanel::showNextJackpot()
{
    INavigationControllerPanel& panel = navigation();
    const bool empty = panel.viewStack == nullptr || panel.viewStack->views().empty();
    // A step asked for during a running page change is dropped and not queued.
    if (!empty && panel.viewStack->isAnimating())
        return;
    const std::vector<JackpotKind>& all = allJackpotKinds();
    // Starting from the last kind makes the walk begin at the first. If no kind qualifies,
    // nextKind returns that last kind and a page is still made for it, so the stack gets a root
    // page and refreshJackpots can hide the container.
    const JackpotKind current = empty ? all.back() : jackpotKindOf(panel.topView());
    const JackpotKind chosen = nextKind(current, true);
    if (empty)
    {
        const std::int32_t windowKind = dynamic_cast<Poker::scl::IWindow&>(dialog()).kind();
        IJackPotInfoPanel* page = IJackPotInfoPanel::createInstance(windowKind, m_model, m_pump, chosen, m_owner,
                                                                    dialog().getSkinNodeName() + "/jackpot-panel");
        auto* window = dynamic_cast<Poker::scl::IWindow*>(page);
        if (window == nullptr)
            return;
        panel.setRootView(window, new Poker::scl::CViewStackViewInfo(), false);
        // The container alone decides about its back button.
        panel.viewStack->setManageBackButton(false);
        return;
    }
    // The same kind coming back means there is no other to show; pushing it would only stack a
    // second copy.
    if (chosen == jackpotKindOf(panel.topView()))
        return;
    if (Poker::scl::IWindow* page = embedPage(chosen))
        panel.viewStack->push(page, new Poker::scl::CViewStackViewInfo(), true);
}

void IJackPotContainerPanel::showPreviousJackpot()
{
    INavigationControllerPanel& panel = navigation();
    if (panel.viewStack == nullptr || panel.viewStack->views().empty())
    {
        showNextJackpot();
        return;
    }
    Poker::scl::IWindow* top = panel.topView();
    const JackpotKind topKind = jackpotKindOf(top);
    const JackpotKind chosen = nextKind(topKind, false);
    if (chosen == topKind)
        return;
    // The pages below the top, nearest first: one of the chosen kind is revealed, the others go.
    const std::vector<Poker::scl::IWindow*> pages = panel.viewStack->views();
    // With three pages the loop visits index 1 and then 0, leaving out the top at 2. It runs over
    // a copy of the page list, because removeView changes the stack meanwhile.
    for (std::size_t i = pages.size() - 1; i-- > 0;)
    {
        if (jackpotKindOf(pages[i]) == chosen)
        {
            // The pages between this one and the top have been removed by the earlier rounds, so
            // the pop lands on the chosen kind.
            panel.viewStack->pop(true);
            return;
        }
        panel.viewStack->removeView(pages[i]);
    }
    Poker::scl::IWindow* page = embedPage(chosen);
    if (page == nullptr)
        return;
    // No page of the chosen kind was found below, so a new one is slipped in under the top. The
    // pop then reveals it with the same backward movement as an existing page.
    panel.viewStack->insertView(page, new Poker::scl::CViewStackViewInfo(), top);
    panel.viewStack->pop(true);
}

void IJackPotContainerPanel::pageAppeared(Poker::scl::CViewStackController* controller, Poker::scl::IWindow* view)
{
    INavigationControllerPanel& panel = navigation();
    // Reports from another stack, or about a page that is no longer on top, are ignored.
    if (controller == nullptr || controller != panel.viewStack.get() || view != panel.topView() || !view->isValid())
        return;
    const std::vector<Poker::scl::IWindow*> pages = controller->views();
    if (pages.size() < 2)
        return;
    const JackpotKind topKind = jackpotKindOf(view);
    // Stepping forward through two kinds, A and B, gives the stack A, B, A; the lower A is removed
    // here and B, A remains. The loop ends before the last index, so the page on view is never the
    // one removed.
    for (std::size_t i = 0; i + 1 < pages.size(); ++i)
    {
        if (jackpotKindOf(pages[i]) == topKind)
        {
            controller->removeView(pages[i]);
            break;
        }
    }
    dialog().updateCaption();
}

// Brings the container in line with the jackpots now available. Two facts decide everything:
// whether another kind can be shown, and whether the current one still qualifies.
void IJackPotContainerPanel::refreshJackpots()
{
    INavigationControllerPanel& panel = navigation();
    const JackpotKind current = panel.topView() != nullptr ? jackpotKindOf(panel.topView()) : 0;
    const JackpotKind other = nextKind(current, true);
    const bool otherAvailable = other != current;
    const bool currentShows = qualifies(current);

    auto& window = dynamic_cast<Poker::scl::IWindow&>(dialog());
    if (window.isValid())
    {
        // The container is hidden when neither the current kind nor another one qualifies. With
        // the current kind alone it stays visible, but both buttons go.
        const bool shown = otherAvailable || currentShows;
        if (shown && !window.isVisible())
            window.showWindow(true);
        else if (!shown && !window.isHidden())
            window.showWindow(false);
    }
    showButton(panel.backButton, otherAvailable);
    showButton(forwardButton, otherAvailable);

    // The page on view no longer qualifies while another kind does, so the container moves on at
    // once instead of waiting for the timer.
    if (otherAvailable && !currentShows)
        showNextJackpot();

    if (!m_autoScroll)
        return;
    if (!otherAvailable)
    {
        window.killTimer(kAutoScrollTimerId);
        return;
    }
    // A running timer is left alone, since setting it at each refresh would keep pushing the next
    // change back. An interval of 0 or below means no automatic change.
    const Poker::scl::CTimer* timer = window.timer(kAutoScrollTimerId);
    if ((timer == nullptr || !timer->isRunning()) && m_interval > 0 && window.isValid())
        window.setTimer(kAutoScrollTimerId, m_interval, true);
}

void IJackPotContainerPanel::setupContainerControls()
{
    INavigationControllerPanel& panel = navigation();
    Poker::gui::IPokerDialog& owner = dialog();
    Poker::gui::CResLoader& loader = owner.getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&owner);
    const CStringUtf8 node = owner.getSkinNodeName();

    // The stack has been told not to manage the back button, so it is made visible here;
    // refreshJackpots later hides it when there is no other jackpot.
    if (auto* back = dynamic_cast<Poker::scl::IWindow*>(panel.backButton.get()); back != nullptr && back->isValid())
        back->showWindow(true);
    loader.applyButtonProperties(form, kForwardId, node + "/btn-forward", kForwardFlags, CStringUtf8(), *forwardButton,
                                 CStringUtf8(), true);
    if (!loader.hasNode(node))
        throw zad::base::xml::EXmlNullNode();
    const zad::base::xml::CXmlElem element = loader.findNode(node);
    // A value that is not a number counts as absent.
    std::int32_t interval = 0;
    // A missing or unreadable attribute keeps the interval already set. A readable 0 or negative
    // number is stored and switches the automatic change off, whereas the animation duration below
    // has to be positive.
    if (readInteger(element, "auto-scroll-interval", interval))
        m_interval = interval;
    std::int32_t duration = 0;
    if (readInteger(element, "ani-duration", duration) && duration > 0 && panel.viewStack != nullptr)
        panel.viewStack->setAnimationDuration(duration);
}

bool IJackPotContainerPanel::handleContainerClick(Poker::scl::IButton* button)
{
    auto& window = dynamic_cast<Poker::scl::IWindow&>(dialog());
    if (button != nullptr && button == navigation().backButton.get())
    {
        // Going back stops the automatic change until the player presses forward. With the flag
        // off, refreshJackpots leaves the timer alone and does not start it again.
        m_autoScroll = false;
        window.killTimer(kAutoScrollTimerId);
        showPreviousJackpot();
        return true;
    }
    if (button != nullptr && button == forwardButton.get())
    {
        m_autoScroll = true;
        // The old timer is stopped so that it cannot fire right after the click. The next
        // refreshJackpots starts it again with a full interval.
        window.killTimer(kAutoScrollTimerId);
        showNextJackpot();
        return true;
    }
    return false;
}

bool IJackPotContainerPanel::handleContainerTimer(Poker::scl::CTimer* timer)
{
    // False tells the caller that the timer is not the container's and still needs handling.
    if (timer == nullptr || timer->id() != kAutoScrollTimerId)
        return false;
    showNextJackpot();
    return true;
}

}  // namespace Poker::forms
