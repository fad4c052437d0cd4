#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/static.h"
#include "scl/view_stack_controller.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class CPokerDialogsHolder;
}

namespace Poker::forms
{

class INavigationControllerPanel;

// What a page of a navigation controller may implement to take part in the navigation; the
// panel finds it on the top page by a run-time cast.
class INavigationControllerPanelEvents
{
public:
    virtual ~INavigationControllerPanelEvents() = default;
    // False stops the back navigation.
    virtual bool onBackButton(INavigationControllerPanel* panel, Poker::scl::CViewStackController* stack) = 0;
    virtual void onRightButton(INavigationControllerPanel* panel, Poker::scl::CViewStackController* stack) = 0;
};

// The phone-style navigation screen: a view area showing the top page of a view stack, a
// navigation bar with the title (the panel's caption static), a back button and an optional
// right button, and the connection-quality indicator of the pages that ask for one. Pages are
// windows (mostly panels) created inside `viewArea` and pushed onto `viewStack`, which owns them.
// A base class: the jackpot container and the phone player-account panel derive from it. All
// of its logic is here; CNavigationControllerPanelImpl joins it to a back end. GUI thread only.
class INavigationControllerPanel : public Poker::scl::IButtonEvents
{
public:
    using ViewInfo = Poker::scl::CViewStackViewInfo;

    // Control ids of the skin loader.
    static constexpr std::int32_t kBackId = 101;
    static constexpr std::int32_t kRightId = 1;
    // Set-up flags of both buttons.
    static constexpr std::uint32_t kButtonFlags = 0x43;

    INavigationControllerPanel() = default;
    ~INavigationControllerPanel() override;

    // A new stack whose only page is `root` (owned from now on, with `info`); the previous stack
    // goes with the pages it still holds. Before the skin is applied: set-up, the dialog id and
    // the back button use the stack.
    void setRootView(Poker::scl::IWindow* root, ViewInfo* info, bool rootCanGoBack);
    bool rootCanGoBack() const noexcept { return m_rootCanGoBack; }
    // The top page, or null.
    Poker::scl::IWindow* topView() const;
    // The root page's title text, "&" doubled; empty without a root.
    zad::base::CStringUtf8 rootTitle();
    // The top page's title text as it stands; empty without a page.
    zad::base::CStringUtf8 topTitle();

    // IButtonEvents: back and right.
    void onClick(Poker::scl::IButton* button) override;

    // The controls, owned by the panel; their windows come with the skin.
    std::unique_ptr<Poker::scl::IStatic> navigationBar;
    std::unique_ptr<Poker::scl::IButton> backButton;
    std::unique_ptr<Poker::scl::IButton> rightButton;
    std::unique_ptr<Poker::scl::IStatic> viewArea;
    std::unique_ptr<Poker::scl::IStatic> connectionState;
    // Null until a root view is set.
    std::unique_ptr<Poker::scl::CViewStackController> viewStack;

protected:
    // The back end's dialog and panel (the panel object itself).
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual Poker::gui::IPokerPanel& panel() = 0;
    // The caption static of the dialog framework: the title of the bar.
    virtual Poker::scl::IWindow* titleStatic() = 0;

    // What the back end's slots run.
    void createControls(std::int32_t kind);
    zad::base::CStringUtf8 navigationNode() const;
    void setupNavigationControls();
    void updateNavigationCaption();
    void closePages();
    void relayoutPages(const Poker::scl::CSize& oldSize, const Poker::scl::CSize& newSize);
    void savePages();
    void restorePages();
    void destroyNavigation();

private:
    // The pages' own saved states, by page, for one save of the panel's.
    using SavedPages = std::vector<std::pair<Poker::gui::IPokerPanel*, std::deque<bool>>>;

    bool m_rootCanGoBack = false;
    bool m_useBackText = true;
    std::deque<SavedPages> m_savedPages;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CNavigationControllerPanelImpl : public B, public INavigationControllerPanel
{
public:
    // With a root page, setRootView(root, info, false) follows.
    CNavigationControllerPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                   Poker::scl::IWindow* root, ViewInfo* info, Poker::gui::CPokerDialogsHolder* holder)
        : B(model, pump, holder, true)
    {
        createControls(B::kind());
        if (root != nullptr)
            setRootView(root, info, false);
        else
            delete info;
    }
    ~CNavigationControllerPanelImpl() override
    {
        zad::base::callGuarded("INavigationControllerPanel::~INavigationControllerPanel", [&] {
            if (viewStack != nullptr)
                viewStack->removeEventsHandler(this);
            if (B::isValid())
                B::destroyWindow();
            destroyNavigation();
        });
    }

    zad::base::CStringUtf8 getSkinNodeName() const override { return navigationNode(); }
    zad::base::CStringUtf8 getDialogId() const override
    {
        auto* self = const_cast<CNavigationControllerPanelImpl*>(this);
        return getSkinNodeName() + "\t" + self->rootTitle();
    }
    // The framework's caption refresh shows what the stack shows: the top page's title.
    zad::base::CStringUtf8 getCaptionText() const override
    {
        return const_cast<CNavigationControllerPanelImpl*>(this)->topTitle();
    }
    void setupControls() override
    {
        B::setupControls();
        setupNavigationControls();
    }
    void updateCaption() override
    {
        B::updateCaption();
        zad::base::callGuarded("INavigationControllerPanel::updateCaption", [&] { updateNavigationCaption(); });
    }
    void onClose(std::int32_t result) override
    {
        B::onClose(result);
        zad::base::callGuarded("INavigationControllerPanel::onClose", [&] { closePages(); });
    }
    void formSizeChanged(const Poker::scl::CSize& oldSize, const Poker::scl::CSize& newSize) override
    {
        B::formSizeChanged(oldSize, newSize);
        zad::base::callGuarded("INavigationControllerPanel::formSizeChanged",
                               [&] { relayoutPages(oldSize, newSize); });
    }
    void pushVisibility(std::deque<bool>& list) override
    {
        B::pushVisibility(list);
        savePages();
    }
    void popVisibility(std::deque<bool>& list) override
    {
        restorePages();
        B::popVisibility(list);
    }

    using INavigationControllerPanel::onClick;

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::gui::IPokerPanel& panel() override { return *this; }
    Poker::scl::IWindow* titleStatic() override { return dynamic_cast<Poker::scl::IWindow*>(B::m_captionStatic); }
};

}  // namespace Poker::forms
