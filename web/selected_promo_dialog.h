#pragma once

#include <cstdint>
#include <functional>

#include "base/string_utf8.h"
#include "scl/button.h"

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
class IPokerPanel;
}

namespace Poker::scl
{
class IForm;
}

namespace Poker::forms
{

class ISelectedPromoPanel;
class IPromoBannerPanel;

// An owner of a promotion list and of the panel of one promotion chosen in it: a page's close
// request inside the promotion goes to it. No window of this client implements it.
class IPromoPanelWrapper
{
public:
    virtual ~IPromoPanelWrapper() = default;
    // The promotion's page asked to close; true when handled.
    virtual bool onPromoPageClosed(ISelectedPromoPanel* panel) = 0;
};

// The window of one promotion the player picked in the lobby's promotion list: titled with the
// promotion's name, with an optional close button ("/btn-close", 100001) and the room's page of
// that promotion in an embedded web panel ("<node>/selected_promo"), which every set-up (a skin
// reload too) makes again. The opener makes its top-level window; the window deletes the dialog
// when it closes. One dialog per promotion id is open at a time. GUI thread only.
class ISelectedPromoDialog : public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kCloseButtonId = 100001;

    ~ISelectedPromoDialog() override;

    // The Qt Quick dialog when "/selected_promo_dialog" says "windowType" "quick", else the Qt
    // Widgets one; no window yet. The caller owns it until its window exists.
    static ISelectedPromoDialog* createInstance(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                                const zad::base::CStringUtf8& promoId,
                                                const zad::base::CStringUtf8& promoName);
    // The dialog on the back end given: 0 Qt Widgets, 1 Qt Quick, null for any other.
    static ISelectedPromoDialog* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                Poker::cc::INotificationFeed* pump,
                                                const zad::base::CStringUtf8& promoId,
                                                const zad::base::CStringUtf8& promoName);
    // The open dialog of that promotion id, else null.
    static ISelectedPromoDialog* findOpen(const zad::base::CStringUtf8& promoId);
    static zad::base::CStringUtf8 skinNode() { return "/selected_promo_dialog"; }

    const zad::base::CStringUtf8& promoId() const noexcept { return m_promoId; }
    const zad::base::CStringUtf8& promoName() const noexcept { return m_promoName; }
    virtual Poker::scl::IForm& dialogForm() = 0;
    // The embedded promotion panel, null before the set-up.
    virtual ISelectedPromoPanel* promoPanel() const = 0;

protected:
    ISelectedPromoDialog(const zad::base::CStringUtf8& promoId, const zad::base::CStringUtf8& promoName);

private:
    zad::base::CStringUtf8 m_promoId;
    zad::base::CStringUtf8 m_promoName;
};

// The web panel of one promotion: the room's "promo" widget page with "widget-promo[promoId]" and
// "playerId" in its address, and an optional background ("/st-background"). GUI thread only.
class ISelectedPromoPanel : public Poker::scl::IButtonEvents
{
public:
    // Kind 0 Qt Widgets, 1 Qt Quick, null for any other; on `ownerNode` + "/selected_promo",
    // "/selected_promo_xphone" on the phone idiom. The wrapper may be null.
    static ISelectedPromoPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                               Poker::cc::INotificationFeed* pump,
                                               Poker::gui::CPokerDialogsHolder* holder,
                                               const zad::base::CStringUtf8& ownerNode,
                                               const zad::base::CStringUtf8& promoId, IPromoPanelWrapper* wrapper);

    void onClick(Poker::scl::IButton*) override {}
    const zad::base::CStringUtf8& promoId() const noexcept { return m_promoId; }
    virtual Poker::gui::IPokerPanel& panel() = 0;
    // What the page's close request does (the dialog closes itself); without one the panel's own
    // handling stands.
    virtual void setPageCloseCall(std::function<void()> call) = 0;

protected:
    ISelectedPromoPanel(const zad::base::CStringUtf8& promoId, IPromoPanelWrapper* wrapper)
        : m_promoId(promoId), m_wrapper(wrapper)
    {
    }
    ~ISelectedPromoPanel() override = default;

    zad::base::CStringUtf8 m_promoId;
    IPromoPanelWrapper* m_wrapper;
};

}  // namespace Poker::forms
