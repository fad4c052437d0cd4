#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "scl/button.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "table/panels/insurance/insurance_panel_owner.h"
#include "table/panels/insurance/insurance_rules.h"

namespace Poker::cc
{
struct CClubPurchasingProduct;
}

namespace Poker::gui
{
class CTimeBar;
}

namespace Poker::scl
{
class CControlBitmap;
}

namespace Poker::forms
{

// The favourite's quick answer to an all-in insurance offer: pass, secure the investment, insure
// the most, open the full panel to choose outs and an amount (or buy what was chosen there), and
// buy more decision time with a club product; the other players see the labels only. A time bar
// counts the decision time down. Its logic is here; CInsuranceMiniPanelImpl joins it to a back
// end. Opened by the table window (the owner). GUI thread.
class IInsuranceMiniPanel : public Poker::scl::IButtonEvents, public Poker::scl::IStaticEvents
{
public:
    static constexpr std::int32_t kPass = 1001;
    static constexpr std::int32_t kSelect = 1002;
    static constexpr std::int32_t kSecure = 1003;
    static constexpr std::int32_t kMax = 1004;
    static constexpr std::int32_t kProlongTime = 1005;
    static constexpr std::int32_t kBuy = 1006;
    static constexpr std::int32_t kTimerId = 111;
    static constexpr std::int32_t kTimerMs = 1000;
    // Notifications acted on.
    static constexpr std::int32_t kRequestReply = 10;
    static constexpr std::int32_t kGameStateChanged = 23;

    enum StaticIndex
    {
        StPot,
        StInvestment,
        StOuts,
        StOdds,
        StTap,
        StTimeout,
        StTimeoutCap,
        StProlongTime,
        StPass,
        StSelect,
        StSecure,
        StMax,
        StBuy,
        StaticCount
    };
    enum ButtonIndex
    {
        BtnPass,
        BtnSelect,
        BtnSecure,
        BtnMax,
        BtnProlongTime,
        BtnBuy,
        ButtonCount
    };

    // Kind 0 the Qt Widgets panel, 1 the Qt Quick one (the owner's kind); null for any other.
    static IInsuranceMiniPanel* createInstance(IInsurancePanelOwner* owner, const Poker::CInsuranceOffer& offer,
                                               const CInsuranceSelection& selection);

    IInsuranceMiniPanel(IInsurancePanelOwner* owner, const Poker::CInsuranceOffer& offer);
    ~IInsuranceMiniPanel() override;

    // "/insurance_mini_panel" (a kind of its own for the full panel), "_vertical" in portrait when
    // the skin has it, "_xphone" in the phone layout.
    static zad::base::CStringUtf8 nodeName(Poker::gui::CResLoader& loader, const char* kind, std::int32_t orientation,
                                           bool phone);

    // Another offer for the table while the panel is open: a new timeout, counted from now.
    void updateTimeout(std::uint32_t seconds);
    const CInsuranceSelection& selection() const noexcept { return m_selection; }
    void setSelection(const CInsuranceSelection& selection) { m_selection = selection; }
    Poker::CInsuranceOffer offerWithRemainingTime() const { return m_clock.offerWithRemainingTime(); }
    const Poker::CInsuranceOffer& offer() const noexcept { return m_clock.offer(); }
    double oddsFor(std::int32_t outsCount) const;
    bool isAutoMandatory() const;
    std::int64_t maxButtonAmount() const;
    Poker::gui::CGameDataHelperBase* gameDataHelper() const;
    IInsurancePanelOwner* owner() const noexcept { return m_owner; }

    // IButtonEvents, IStaticEvents.
    void onClick(Poker::scl::IButton* button) override;
    void onClick(Poker::scl::IStatic* label) override { onStaticClick(label); }
    void onStaticClick(Poker::scl::IStatic* label);
    // The button with that id acts (a click on it); the full panel handles its own ids first.
    virtual void clickButton(std::int32_t id);

    Poker::scl::IStatic* label(StaticIndex index) const { return m_statics[index].get(); }
    Poker::scl::IButton* button(ButtonIndex index) const { return m_buttons[index].get(); }
    bool isValid(StaticIndex index) const;
    bool isValid(ButtonIndex index) const;
    const std::shared_ptr<Poker::gui::CTimeBar>& timeBar() const noexcept { return m_timeBar; }
    Poker::scl::IWindow* timeBarHost() const noexcept { return m_timeBarHostWindow; }
    const std::shared_ptr<Poker::cc::CClubPurchasingProduct>& timeBankProduct() const noexcept
    {
        return m_timeBankProduct;
    }
    // Paints the bar for the milliseconds left into its host.
    void drawTimeBar(std::int32_t remainingMs);

protected:
    // The full panel extends this one: it shares the controls, the clock and the decisions.
    friend class IInsuranceFullPanel;

    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual Poker::gui::IPokerPanel& panel() = 0;
    // The kind in the skin node's name: "mini", or "full" for the full panel.
    virtual const char* panelKind() const { return "mini"; }

    void createControls(std::int32_t kind);
    zad::base::CStringUtf8 skinNode();
    void setupInsuranceControls();
    void startInsurance();
    void onOfferTimer();
    void handleInsuranceNotification(const Poker::cdm::CNotification& notification);
    void* requester();

    zad::base::CStringUtf8 money(std::int64_t amount) const;

    IInsurancePanelOwner* m_owner;
    CInsuranceOfferClock m_clock;
    CInsuranceSelection m_selection;
    std::shared_ptr<Poker::cc::CClubPurchasingProduct> m_timeBankProduct;
    std::array<std::unique_ptr<Poker::scl::IStatic>, StaticCount> m_statics;
    std::shared_ptr<Poker::gui::CTimeBar> m_timeBar;
    Poker::scl::IWindow* m_timeBarHostWindow = nullptr;
    Poker::scl::CControlBitmap* m_timeBarHostImages = nullptr;
    std::array<std::unique_ptr<Poker::scl::IButton>, ButtonCount> m_buttons;

private:
    void setupTimeBankProduct(const zad::base::CStringUtf8& node, bool isFav);
    void setupTimeBar(const zad::base::CStringUtf8& node);
    void sendDecision(std::int64_t amount, std::int64_t subAmount, const std::vector<std::int32_t>& outs);
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CInsuranceMiniPanelImpl : public B, public IInsuranceMiniPanel
{
public:
    CInsuranceMiniPanelImpl(IInsurancePanelOwner* owner, const Poker::CInsuranceOffer& offer)
        : B(owner->insuranceDataModel(), owner->insuranceNotificationFeed(), owner->insuranceDialogsHolder(), true),
          IInsuranceMiniPanel(owner, offer)
    {
        createControls(B::kind());
    }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return const_cast<CInsuranceMiniPanelImpl*>(this)->skinNode();
    }
    zad::base::CStringUtf8 getDialogId() const override { return "insurance_mini_panel"; }
    zad::base::CStringUtf8 getCaptionText() const override { return this->getString("dlg.insurance.caption"); }
    Poker::gui::CResLoader& getResLoader() override { return m_owner->tableResLoader(); }
    CStringBundleHolder& getSkinStrings() const override { return m_owner->tableSkinStrings(); }
    void setupControls() override
    {
        B::setupControls();
        setupInsuranceControls();
    }
    void initDialog() override
    {
        B::initDialog();
        zad::base::callGuarded("IInsuranceMiniPanel::initDialog", [&] { startInsurance(); });
    }
    void onTimer(Poker::scl::CTimer* timer) override
    {
        if (timer != nullptr && timer->id() == kTimerId)
            zad::base::callGuarded("IInsuranceMiniPanel::onTimer", [&] { onOfferTimer(); });
        B::onTimer(timer);
    }

    using IInsuranceMiniPanel::onClick;

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::gui::IPokerPanel& panel() override { return *this; }
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        if (B::isValid())
            zad::base::callGuarded("IInsuranceMiniPanel::handleNotification",
                                   [&] { handleInsuranceNotification(notification); });
        if (B::isValid())
            B::dispatchNotification(notification);
    }
};

}  // namespace Poker::forms
