#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "lobby/shell/jackpot_info_panel.h"
#include "lobby/shell/navigation_controller_panel.h"

namespace Poker::scl
{
class CTimer;
}

namespace Poker::forms
{

// The jackpots of the lobby or of a table in one place: a navigation controller whose pages are
// jackpot information panels, one kind at a time. It moves to the next kind with an amount on a
// timer and on its forward button, back on its back button (which stops the timer until
// forward is used), skips kinds without an amount and hides itself when no listed kind has
// one. The pages slide through the stack's own push and pop. All of its logic is here;
// CJackPotContainerPanelImpl joins it to a navigation controller of a back end. GUI thread only.
class IJackPotContainerPanel
{
public:
    static constexpr std::int32_t kForwardId = 10;
    static constexpr std::uint32_t kForwardFlags = 3;
    static constexpr std::int32_t kAutoScrollTimerId = 7766;
    static constexpr std::int32_t kDefaultInterval = 5000;

    // Kind 0 makes the Qt Widgets container, kind 1 the Qt Quick one, any other kind null. Shows
    // the first listed kind with an amount (else the first kind) as its root page. An empty node
    // selects the default node; `skinOwner` names a table skin, null the client skin.
    static IJackPotContainerPanel* createInstance(std::int32_t windowKind, Poker::cdm::CClientDataModel* model,
                                                  Poker::cc::INotificationFeed* pump,
                                                  const zad::base::CStringUtf8& node,
                                                  const std::vector<JackpotKind>& kinds, const void* skinOwner);

    IJackPotContainerPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           const zad::base::CStringUtf8& node, const std::vector<JackpotKind>& kinds,
                           const void* skinOwner);
    virtual ~IJackPotContainerPanel();
    IJackPotContainerPanel(const IJackPotContainerPanel&) = delete;
    IJackPotContainerPanel& operator=(const IJackPotContainerPanel&) = delete;

    // Shows the first listed kind with an amount as the root page and listens to the stack; the
    // factory runs it once the container is whole.
    void start();
    // Forward: push the next listed kind with an amount (wrapping); nothing while a page slides.
    void showNextJackpot();
    // Back: reveal the previous listed kind with an amount (wrapping) by a pop.
    void showPreviousJackpot();
    // Shows or hides the container and its buttons, moves on from a kind without an amount and
    // keeps the timer running while another kind is there.
    void refreshJackpots();

    const std::vector<JackpotKind>& kinds() const noexcept { return m_kinds; }
    const void* skinOwner() const noexcept { return m_owner; }
    std::int32_t autoScrollInterval() const noexcept { return m_interval; }
    bool autoScroll() const noexcept { return m_autoScroll; }
    // The kinds of the stack's pages, bottom first.
    std::vector<JackpotKind> pageKinds() const;

    std::unique_ptr<Poker::scl::IButton> forwardButton;

protected:
    // The navigation controller and the dialog of the container (the object itself).
    virtual INavigationControllerPanel& navigation() = 0;
    const INavigationControllerPanel& navigation() const
    {
        return const_cast<IJackPotContainerPanel*>(this)->navigation();
    }
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual Poker::scl::IViewStackControllerEvents& stackEvents() = 0;

    void createControls(std::int32_t kind);
    zad::base::CStringUtf8 containerNode(const zad::base::CStringUtf8& navigationNode);
    void setupContainerControls();
    // True when the click was the container's.
    bool handleContainerClick(Poker::scl::IButton* button);
    bool handleContainerTimer(Poker::scl::CTimer* timer);
    void pageAppeared(Poker::scl::CViewStackController* controller, Poker::scl::IWindow* view);

private:
    bool isListed(JackpotKind kind) const;
    bool qualifies(JackpotKind kind) const;
    // The first listed kind with an amount walking from `from` (not tested itself), forwards or
    // backwards, wrapping; `from` itself when none.
    JackpotKind nextKind(JackpotKind from, bool forward) const;
    // The info panel of a kind, made inside the view area; null when it could not be built.
    Poker::scl::IWindow* embedPage(JackpotKind kind);
    Poker::scl::IWindow* viewAreaWindow();

    Poker::cdm::CClientDataModel* m_model;
    Poker::cc::INotificationFeed* m_pump;
    zad::base::CStringUtf8 m_node;
    std::vector<JackpotKind> m_kinds;
    const void* m_owner;
    std::int32_t m_interval = kDefaultInterval;
    bool m_autoScroll = true;
};

// The kind of a page of the container, -1 for any other window.
JackpotKind jackpotKindOf(const Poker::scl::IWindow* page);

// The container on a navigation controller N = CNavigationControllerPanelImpl<B>.
template <typename N>
class CJackPotContainerPanelImpl : public N, public IJackPotContainerPanel
{
public:
    CJackPotContainerPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                               const zad::base::CStringUtf8& node, const std::vector<JackpotKind>& kinds,
                               const void* skinOwner)
        : N(model, pump, nullptr, nullptr, nullptr), IJackPotContainerPanel(model, pump, node, kinds, skinOwner)
    {
        createControls(N::kind());
    }
    ~CJackPotContainerPanelImpl() override
    {
        zad::base::callGuarded("IJackPotContainerPanel::~IJackPotContainerPanel", [&] {
            if (N::viewStack != nullptr)
                N::viewStack->removeEventsHandler(this);
            N::killTimer(kAutoScrollTimerId);
            forwardButton.reset();
        });
    }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return const_cast<CJackPotContainerPanelImpl*>(this)->containerNode(N::getSkinNodeName());
    }
    Poker::gui::CResLoader& getResLoader() override
    {
        if (Poker::gui::CTableSkinsManager* skins = jackpotSkins(skinOwner()))
            return skins->getResLoader();
        return N::getResLoader();
    }
    CStringBundleHolder& getSkinStrings() const override
    {
        if (Poker::gui::CTableSkinsManager* skins = jackpotSkins(skinOwner()))
            return skins->getSkinStrings();
        return N::getSkinStrings();
    }
    void setupControls() override
    {
        N::setupControls();
        setupContainerControls();
    }
    void updateCaption() override
    {
        N::updateCaption();
        zad::base::callGuarded("IJackPotContainerPanel::updateCaption", [&] { refreshJackpots(); });
    }
    void onTimer(Poker::scl::CTimer* timer) override
    {
        bool handled = false;
        zad::base::callGuarded("IJackPotContainerPanel::onTimer", [&] { handled = handleContainerTimer(timer); });
        if (!handled)
            N::onTimer(timer);
    }
    void onClick(Poker::scl::IButton* button) override
    {
        bool handled = false;
        zad::base::callGuarded("IJackPotContainerPanel::onClick", [&] { handled = handleContainerClick(button); });
        if (!handled)
            N::onClick(button);
    }
    void viewDidAppear(Poker::scl::CViewStackController* controller, Poker::scl::IWindow* view,
                       Poker::scl::CViewStackViewInfo* info, bool animated) override
    {
        N::viewDidAppear(controller, view, info, animated);
        zad::base::callGuarded("IJackPotContainerPanel::viewDidAppear", [&] { pageAppeared(controller, view); });
    }

protected:
    INavigationControllerPanel& navigation() override { return *this; }
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::scl::IViewStackControllerEvents& stackEvents() override { return *this; }
};

}  // namespace Poker::forms
