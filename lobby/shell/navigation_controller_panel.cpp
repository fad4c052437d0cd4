/*
 * Runs a stack of pages inside a panel: it skins the bar and the view area, shows the top page,
 * and turns clicks on back and right into stack moves or calls to that page. The class that joins
 * it to a back end calls createControls() and then setRootView() if it has a root, runs
 * setupNavigationControls() after its own control set-up, and forwards caption, close, size and
 * visibility events. The controls exist as objects before the skin gives them windows, so validity
 * is tested separately from null. The view stack is the shared state of nearly every method and
 * may be null.
 */
#include "lobby/shell/navigation_controller_panel.h"

#include "app/ui_idiom.h"
#include "base/exception.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "lobby/shell/connection_state_indicator.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/int_clamp.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The control interfaces are reached as windows by a run-time cast; an empty pointer gives null
// rather than a failure.
template <typename T>
Poker::scl::IWindow* navigationControllerPanelWindowOf(const std::unique_ptr<T>& control)
{
    return dynamic_cast<Poker::scl::IWindow*>(control.get());
}

template <typename T>
bool navigationControllerPanelIsValid(const std::unique_ptr<T>& control)
{
    Poker::scl::IWindow* window = navigationControllerPanelWindowOf(control);
    return window != nullptr && window->isValid();
}

// Removes only the window. The control object stays owned by the panel, so later code may still
// dereference the pointer but has to ask whether it is valid.
template <typename T>
void navigationControllerPanelDestroy(const std::unique_ptr<T>& control)
{
    if (navigationControllerPanelIsValid(control))
        navigationControllerPanelWindowOf(control)->destroyWindow();
}

// The text of a title or button key of the stack. A page named after a row of the lobby's menu
// bar takes that menu's string, whose mnemonic is the menu bar's: the bar shows its words
// ("Display currency", not "Display &currency").
CStringUtf8 navigationControllerPanelText(Poker::gui::IPokerDialog& texts, const CStringUtf8& key)
{
    const CStringUtf8 text = texts.getString(key);
    return key.startsWith(CStringUtf8("dlg.mainlobby.menu.")) ? Poker::utils::removeMnemonic(text) : text;
}

}  // namespace

INavigationControllerPanel::~INavigationControllerPanel()
{
    // Normally finds nothing left: the derived destructor has already run destroyNavigation()
    // while its dialog still existed, and resetting null pointers does nothing.
    destroyNavigation();
}

// The stack goes first because it owns pages created inside the view area and was given the
// windows of both buttons. Released later, it would outlive what it refers to.
void INavigationControllerPanel::destroyNavigation()
{
    viewStack.reset();
    connectionState.reset();
    viewArea.reset();
    rightButton.reset();
    backButton.reset();
    navigationBar.reset();
}

void INavigationControllerPanel::createControls(std::int32_t kind)
{
    navigationBar.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    // Both buttons report to this object's onClick(), which tells them apart by address.
    backButton.reset(Poker::scl::IButton::createInstance(kind, this, false, true));
    rightButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    viewArea.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    connectionState.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
}

void INavigationControllerPanel::setRootView(Poker::scl::IWindow* root, ViewInfo* info, bool canGoBack)
{
    // The old stack goes first: a root it already holds would otherwise be deleted under the new one.
    std::unique_ptr<ViewInfo> owned(info);
    viewStack.reset();
    // Kept here as well as in the stack, because onClick() needs it to decide what back does on
    // the last page.
    m_rootCanGoBack = canGoBack;
    viewStack = std::make_unique<Poker::scl::CViewStackController>(root, owned.release(), navigationControllerPanelWindowOf(backButton),
                                                                   titleStatic(), navigationControllerPanelWindowOf(rightButton), canGoBack);
    // The lookup holds a bare pointer to the dialog, so the stack must be destroyed before the
    // dialog is. dialog() is pure virtual at this level: setRootView() can run from the derived
    // constructor, but not from this class's own.
    Poker::gui::IPokerDialog* texts = &dialog();
    viewStack->setTextLookup([texts](const CStringUtf8& key) { return navigationControllerPanelText(*texts, key); });
    // A stack set after the skin was read takes over the skin's choice; before that the default,
    // true, is passed on.
    viewStack->setUseBackText(m_useBackText);
}

// Pages are ordered from root to top: front() is the root and back() is the page on show.
Poker::scl::IWindow* INavigationControllerPanel::topView() const
{
    if (viewStack == nullptr)
        return nullptr;
    const std::vector<Poker::scl::IWindow*> views = viewStack->views();
    return views.empty() ? nullptr : views.back();
}

CStringUtf8 INavigationControllerPanel::rootTitle()
{
    if (viewStack == nullptr || viewStack->views().empty())
        return CStringUtf8();
    const ViewInfo* info = viewStack->infoOf(viewStack->views().front());
    if (info == nullptr || info->titleKey.empty())
        return CStringUtf8();
    // The doubling keeps a literal "&" from being read as a mnemonic mark: "Cash & more" becomes
    // "Cash && more". The derived panel builds its dialog id from this text, so changing the
    // result changes the id.
    return Poker::scl::escapeMnemonics(navigationControllerPanelText(dialog(), info->titleKey));
}

// Unlike rootTitle(), leaves "&" single. The derived panel returns this as its caption text.
CStringUtf8 INavigationControllerPanel::topTitle()
{
    const ViewInfo* info = viewStack != nullptr ? viewStack->topInfo() : nullptr;
    if (info == nullptr || info->titleKey.empty())
        return CStringUtf8();
    return navigationControllerPanelText(dialog(), info->titleKey);
}

CStringUtf8 INavigationControllerPanel::navigationNode() const
{
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/navigationcontroller_xphone") : CStringUtf8("/navigationcontroller");
}

// Needs the control objects from createControls(). The view area is skinned first because the
// pages are laid out against it at the end. The navigation bar and the right button are optional,
// and their windows are destroyed when the skin has no node for them; a missing back button
// throws.
void INavigationControllerPanel::setupNavigationControls()
{
    Poker::gui::IPokerDialog& owner = dialog();
    Poker::gui::CResLoader& loader = owner.getResLoader();
    Poker::scl::IWindow* form = dynamic_cast<Poker::scl::IWindow*>(&owner);
    const CStringUtf8 node = owner.getSkinNodeName();
    const CStringUtf8 none;

    loader.applyStaticProperties(form, -1, node + "/view-area", 0, none, *viewArea);
    if (loader.hasNode(node + "/navigation-bar"))
        loader.applyStaticProperties(form, -1, node + "/navigation-bar", 0, none, *navigationBar);
    else
        navigationControllerPanelDestroy(navigationBar);

    // The back button is required: its element is read before the loader would report it missing.
    if (!loader.hasNode(node + "/btn-back"))
        throw zad::base::xml::EXmlNullNode();
    const zad::base::xml::CXmlElem back = loader.findNode(node + "/btn-back");
    loader.applyButtonProperties(form, kBackId, node + "/btn-back", kButtonFlags, none, *backButton, none, true);
    // Only the exact "true" keeps the texts; absent means keep.
    m_useBackText = !back.hasAttribute("useText") || back.attribute("useText").value() == "true";
    // A root set in the constructor made its stack before the skin was read, with the default of
    // true, so the value just read has to be passed on.
    if (viewStack != nullptr)
        viewStack->setUseBackText(m_useBackText);

    // Puts the title below the back button in the stacking order, so that a wide title does not
    // cover the button where they overlap.
    Poker::scl::IWindow* title = titleStatic();
    if (title != nullptr && title->isValid() && navigationControllerPanelIsValid(backButton))
        title->stackUnder(navigationControllerPanelWindowOf(backButton));

    if (loader.hasNode(node + "/btn-right"))
        loader.applyButtonProperties(form, kRightId, node + "/btn-right", kButtonFlags, none, *rightButton, none, true);
    else
        navigationControllerPanelDestroy(rightButton);

    // Without a root there are no pages to place, and the bar is left as the skin set it.
    if (viewStack == nullptr)
        return;
    const std::vector<Poker::scl::IWindow*> pages = viewStack->views();
    // Sampled before the loop, since applying the skin to the root panel may give it its window
    // and the answer would then be lost.
    const bool rootExisted = !pages.empty() && pages.front()->isValid();
    Poker::scl::IWindow* area = navigationControllerPanelWindowOf(viewArea);
    for (Poker::scl::IWindow* page : pages)
    {
        // Only panels take panel properties; a page that is another kind of window keeps its own
        // layout.
        if (auto* pagePanel = dynamic_cast<Poker::gui::IPokerPanel*>(page); pagePanel != nullptr && area != nullptr)
            loader.applyPanelProperties(area, -1, 0, *pagePanel);
        // The indicator stays the navigation panel's child: the last page with the node places it.
        if (auto* pageDialog = dynamic_cast<Poker::gui::IPokerDialog*>(page))
            setupConnectionStateIndicator(owner, pageDialog->getSkinNodeName(), *connectionState);
        // Covered pages keep their visibility; just the top one is shown, and only if it has a
        // window that is hidden.
        if (page == pages.back() && page->isValid() && !page->isVisible())
            page->showWindow(true);
    }
    // With an existing root only the bar is laid out again. A root that had no window, or an empty
    // stack, takes the refreshTop() path.
    if (rootExisted)
        viewStack->layoutNavigationBar(false);
    else
        viewStack->refreshTop();
}

void INavigationControllerPanel::updateNavigationCaption()
{
    if (!navigationControllerPanelIsValid(connectionState))
        return;
    // Without a data model the indicator shows the last row, kConnectionStateRows - 1.
    Poker::cdm::CClientDataModel* model = dialog().sink().dataModel();
    showConnectionLevel(*connectionState, model != nullptr ? model->connectionIndicator().level()
                                                           : std::uint32_t{kConnectionStateRows - 1});
    if (auto* control = dynamic_cast<Poker::scl::IControl*>(connectionState.get()))
        control->updatePosition();
}

void INavigationControllerPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("INavigationControllerPanel::onClick", [&] {
        if (viewStack == nullptr || button == nullptr)
            return;
        // The top page is asked first; a null top or a page without the events interface gives a
        // null `events`, and the default behaviour follows.
        Poker::scl::IWindow* top = topView();
        auto* events = dynamic_cast<INavigationControllerPanelEvents*>(top);
        if (button == backButton.get())
        {
            if (events != nullptr && !events->onBackButton(this, viewStack.get()))
                return;
            // The page may have changed the stack.
            if (viewStack == nullptr)
                return;
            // Counted after the page has had its say. If the top of three pages pops itself and
            // still returns true, two remain and one more is popped, so a page that handles back
            // itself should return false. On the last page, back hides the panel only when the
            // root allows it, and otherwise does nothing.
            if (viewStack->views().size() >= 2)
                viewStack->pop(true);
            else if (m_rootCanGoBack)
                panel().hidePanel(0);
        }
        else if (button == rightButton.get())
        {
            // The navigation interface takes precedence. A page that merely handles buttons
            // receives this panel's right button as the argument, not one of its own.
            if (events != nullptr)
                events->onRightButton(this, viewStack.get());
            else if (auto* clicks = dynamic_cast<Poker::scl::IButtonEvents*>(top))
                clicks->onClick(button);
        }
    });
}

// Closes windows without emptying the stack, which still owns the page objects. Pages that are
// forms are closed with result -1, and the others just lose their window.
void INavigationControllerPanel::closePages()
{
    if (viewStack == nullptr)
        return;
    for (Poker::scl::IWindow* page : viewStack->views())
    {
        if (!page->isValid())
            continue;
        if (Poker::scl::IForm* pageForm = Poker::scl::IForm::fromWindow(page))
            pageForm->close(-1);
        else
            page->destroyWindow();
    }
}

// Ignores sizes that are not positive and calls where nothing changed, so pages are never scaled
// to an empty form.
void INavigationControllerPanel::relayoutPages(const Poker::scl::CSize& oldSize, const Poker::scl::CSize& newSize)
{
    auto* form = dynamic_cast<Poker::scl::IForm*>(&dialog());
    if (form == nullptr || !navigationControllerPanelIsValid(viewArea))
        return;
    const Poker::scl::CSize design = dialog().getDesignSize();
    if (newSize.width <= 0 || newSize.height <= 0 || design.width <= 0 || design.height <= 0 || newSize == oldSize)
        return;
    // The form's extra width and height are taken off to get the target size: 800 x 600 with
    // extras of 16 and 39 gives 784 x 561. Subtracting in 64 bits before clamping avoids int
    // overflow.
    const Poker::scl::CSize target(
        Poker::scl::clampToInt(std::int64_t{newSize.width} - form->extraWidth()),
        Poker::scl::clampToInt(std::int64_t{newSize.height} - form->extraHeight()));
    const bool alt = form->useAltResizePolicy();
    // Walks the children of the view area rather than the stack, so any panel living there is
    // resized with the form.
    for (Poker::scl::IWindow* child : navigationControllerPanelWindowOf(viewArea)->childWindows())
    {
        auto* page = dynamic_cast<Poker::gui::IPokerPanel*>(child);
        if (page == nullptr)
            continue;
        // Copies: the page's own positions change on the way.
        const Poker::scl::CPosition placed = page->designPosition;
        const Poker::scl::CPosition current = page->currentPosition;
        form->resizeControl(page->panelWindow(), target, alt ? page->altResizePolicy : page->resizePolicy, placed,
                            current);
    }
}

// Each call adds one entry, even an empty one when there is no stack, so that saves and restores
// stay paired.
void INavigationControllerPanel::savePages()
{
    SavedPages saved;
    if (viewStack != nullptr)
    {
        for (Poker::scl::IWindow* page : viewStack->views())
        {
            auto* pagePanel = dynamic_cast<Poker::gui::IPokerPanel*>(page);
            if (pagePanel == nullptr || !page->isValid())
                continue;
            // The page pointer is only a key: restorePages() compares it with the live pages and
            // never calls through the saved copy.
            saved.emplace_back(pagePanel, std::deque<bool>());
            pagePanel->pushVisibility(saved.back().second);
        }
    }
    m_savedPages.push_back(std::move(saved));
}

void INavigationControllerPanel::restorePages()
{
    if (m_savedPages.empty())
        return;
    // Entries leave in the order they came: after saves A and B, the first restore takes A. The
    // entry is removed before the stack is tested, so a restore without a stack still uses up its
    // save.
    SavedPages saved = std::move(m_savedPages.front());
    m_savedPages.pop_front();
    if (viewStack == nullptr)
        return;
    // By identity: pages pushed since keep their state, pages gone are skipped.
    for (Poker::scl::IWindow* page : viewStack->views())
    {
        auto* pagePanel = dynamic_cast<Poker::gui::IPokerPanel*>(page);
        if (pagePanel == nullptr || !page->isValid())
            continue;
        for (auto& entry : saved)
        {
            if (entry.first == pagePanel)
            {
                pagePanel->popVisibility(entry.second);
                break;
            }
        }
    }
}

}  // namespace Poker::forms
