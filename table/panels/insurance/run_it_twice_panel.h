#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "protocol/records/run_it_twice_offer.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "table/panels/insurance/insurance_panel_owner.h"
#include "table/panels/insurance/offer_board.h"

namespace Poker::forms
{

// The server's offer to run the rest of the board twice while players are all in: the pot, the
// outs, the time left, the desk, the outs and the players in the pot, and the answer. The
// favourite runs twice or closes, every other player accepts or rejects; the answer is a player
// command and closes the panel, as does the end of the run-it-twice pause. Opened by the table
// window (the owner). GUI thread.
class IRunItTwicePanel : public Poker::scl::IButtonEvents, public Poker::scl::ICheckBoxEvents
{
public:
    // Button ids: run twice and accept, close and reject.
    static constexpr std::int32_t kAgree = 1;
    static constexpr std::int32_t kRefuse = 7;
    // The player commands they send.
    static constexpr std::int32_t kAgreeCommand = 17;
    static constexpr std::int32_t kRefuseCommand = 18;
    static constexpr std::int32_t kTimerId = 222;
    static constexpr std::int32_t kTimerMs = 1000;
    static constexpr std::int32_t kBoardIdBase = 2100;
    static constexpr std::int32_t kGameStateChanged = 23;

    enum StaticIndex
    {
        StDeskTitle,
        StPot,
        StOuts,
        StTimeout,
        StPotRules,
        StFavTip,
        StaticCount
    };
    enum ButtonIndex
    {
        BtnRunTwice,
        BtnClose,
        BtnAccept,
        BtnReject,
        ButtonCount
    };

    // Kind 0 the Qt Widgets panel, 1 the Qt Quick one (the owner's kind); null for any other.
    static IRunItTwicePanel* createInstance(IInsurancePanelOwner* owner, const Poker::CRunItTwiceOffer& offer);
    // "/runittwice_panel", "_vertical" in portrait when the skin has it, "_xphone" in the phone
    // layout.
    static zad::base::CStringUtf8 nodeName(Poker::gui::CResLoader& loader, std::int32_t orientation, bool phone);

    IRunItTwicePanel(IInsurancePanelOwner* owner, const Poker::CRunItTwiceOffer& offer);
    ~IRunItTwicePanel() override;

    // The offer with its outs by rank and suit and its seats by win chance.
    const Poker::CRunItTwiceOffer& offer() const noexcept { return m_offer; }
    // timeout minus the time since the panel was made; negative once the time ran out.
    double remainingSeconds() const;
    bool isFavourite() const;

    void onClick(Poker::scl::IButton* button) override;
    // The board's boxes are all checked and mean nothing here.
    void onCheck(Poker::scl::ICheckBox*) override {}

    Poker::scl::IStatic* label(StaticIndex index) const { return m_statics[index].get(); }
    Poker::scl::IButton* button(ButtonIndex index) const { return m_buttons[index].get(); }
    bool isValid(StaticIndex index) const;
    bool isValid(ButtonIndex index) const;
    const COfferBoard& board() const noexcept { return m_board; }

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual Poker::gui::IPokerPanel& panel() = 0;

    void createControls(std::int32_t kind);
    zad::base::CStringUtf8 skinNode();
    void setupRunItTwiceControls();
    void startRunItTwice();
    void onOfferTimer();
    void handleRunItTwiceNotification(const Poker::cdm::CNotification& notification);

    IInsurancePanelOwner* m_owner;
    Poker::CRunItTwiceOffer m_offer;
    std::int64_t m_startMs = 0;
    std::array<std::unique_ptr<Poker::scl::IStatic>, StaticCount> m_statics;
    std::array<std::unique_ptr<Poker::scl::IButton>, ButtonCount> m_buttons;
    COfferBoard m_board;

private:
    zad::base::CStringUtf8 timeoutText(std::int32_t seconds);
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CRunItTwicePanelImpl : public B, public IRunItTwicePanel
{
public:
    CRunItTwicePanelImpl(IInsurancePanelOwner* owner, const Poker::CRunItTwiceOffer& offer)
        : B(owner->insuranceDataModel(), owner->insuranceNotificationFeed(), owner->insuranceDialogsHolder(), true),
          IRunItTwicePanel(owner, offer)
    {
        createControls(B::kind());
    }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return const_cast<CRunItTwicePanelImpl*>(this)->skinNode();
    }
    zad::base::CStringUtf8 getDialogId() const override { return "runittwice_panel"; }
    zad::base::CStringUtf8 getCaptionText() const override { return this->getString("dlg.runittwice.caption"); }
    Poker::gui::CResLoader& getResLoader() override { return m_owner->tableResLoader(); }
    CStringBundleHolder& getSkinStrings() const override { return m_owner->tableSkinStrings(); }
    void setupControls() override
    {
        B::setupControls();
        setupRunItTwiceControls();
    }
    void initDialog() override
    {
        B::initDialog();
        zad::base::callGuarded("IRunItTwicePanel::initDialog", [&] { startRunItTwice(); });
    }
    void onTimer(Poker::scl::CTimer* timer) override
    {
        if (timer != nullptr && timer->id() == kTimerId)
            zad::base::callGuarded("IRunItTwicePanel::onTimer", [&] { onOfferTimer(); });
        B::onTimer(timer);
    }

    using IRunItTwicePanel::onClick;

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::gui::IPokerPanel& panel() override { return *this; }
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        if (B::isValid())
            zad::base::callGuarded("IRunItTwicePanel::handleNotification",
                                   [&] { handleRunItTwiceNotification(notification); });
        if (B::isValid())
            B::dispatchNotification(notification);
    }
};

}  // namespace Poker::forms
