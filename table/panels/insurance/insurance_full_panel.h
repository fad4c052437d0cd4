#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/logging/call_guarded.h"
#include "scl/check_box.h"
#include "scl/track_bar.h"
#include "table/panels/insurance/insurance_mini_panel.h"
#include "table/panels/insurance/offer_board.h"

namespace Poker::forms
{

// The premiums the full panel's slider offers, ascending: min first, then the multiples of
// step above min and below max, then max. A step below one amount unit counts as one unit, and a
// step that would give more than kMaxSliderPositions positions is widened; the list always ends
// with max (or is [min] alone when max is not above min).
constexpr std::int32_t kMaxSliderPositions = 1000;
std::vector<std::int64_t> insuranceSliderSteps(std::int64_t min, std::int64_t max, std::int64_t step);
// The step when the server's step table has none for max: a twentieth of max rounded to 0.1,
// 1 or a whole number of currency units (precisionFactor amount units to the unit).
std::int64_t defaultInsuranceSliderStep(std::int64_t max, std::int64_t precisionFactor);

// The large insurance panel: the mini panel's figures and buttons with the desk, the outs to
// insure (check boxes), the players in the pot, and a slider over the allowed premiums with the
// premium, the odds, the payout and the minimum the turn insurance imposes. The favourite opens it
// from the mini panel to choose outs and an amount (select takes them back to the mini panel, buy
// sends them); every other player gets it as a view without controls. Its logic is here;
// CInsuranceFullPanelImpl joins it to a mini panel of a back end. GUI thread.
class IInsuranceFullPanel : public Poker::scl::ITrackBarEvents, public Poker::scl::ICheckBoxEvents
{
public:
    static constexpr std::int32_t kCancel = 0;
    static constexpr std::int32_t kBoardIdBase = 1100;
    static constexpr std::int32_t kSlider = 1101;
    static constexpr std::int32_t kSliderMin = 1102;
    static constexpr std::int32_t kSliderSecure = 1103;
    static constexpr std::int32_t kSliderMax = 1104;
    static constexpr std::int32_t kSliderMinus = 1105;
    static constexpr std::int32_t kSliderPlus = 1106;

    enum StaticIndex
    {
        StDeskTitle,
        StInsuranceCap,
        StInsuranceVal,
        StMul,
        StOddsCap,
        StOddsVal,
        StEqual,
        StPayoutCap,
        StPayoutVal,
        StMandatory,
        StHelp,
        StOutsCap,
        StaticCount
    };
    enum ButtonIndex
    {
        BtnSliderMin,
        BtnSliderMax,
        BtnSliderSecure,
        BtnSliderMinus,
        BtnSliderPlus,
        BtnCancel,
        ButtonCount
    };

    // Kind 0 the Qt Widgets panel, 1 the Qt Quick one (the owner's kind); null for any other. The
    // panel carries the selection it was opened with (back to the mini panel on cancel).
    static IInsuranceFullPanel* createInstance(IInsurancePanelOwner* owner,
                                               const Poker::CInsuranceOffer& offer,
                                               const CInsuranceSelection& selection);

    explicit IInsuranceFullPanel(const Poker::CInsuranceOffer& offer);
    ~IInsuranceFullPanel() override;

    // The premium at the slider's position; 0 without a slider or steps.
    std::int64_t sliderAmount() const;
    // The sub-insurance going with it: 0 with "EnableSubInsurance" off or every out chosen.
    std::int64_t sliderSubAmount() const;
    // The first step not below the premium that secures the investment; -1 when none is.
    std::int32_t secureStepIndex() const;
    void buildSliderSteps();
    void updateValues();
    void updateBoard();
    void updateControlStates();

    // ITrackBarEvents, ICheckBoxEvents.
    void onValueChanged(Poker::scl::ITrackBar* trackBar, std::int32_t value) override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    // The full panel's own buttons (and select, buy); false for an id the mini panel handles.
    bool clickFullButton(std::int32_t id);

    Poker::scl::IStatic* label(StaticIndex index) const { return m_statics[index].get(); }
    Poker::scl::IButton* button(ButtonIndex index) const { return m_buttons[index].get(); }
    Poker::scl::ITrackBar* slider() const noexcept { return m_slider.get(); }
    bool isValid(StaticIndex index) const;
    bool isValid(ButtonIndex index) const;
    bool isSliderValid() const;
    const COfferBoard& board() const noexcept { return m_board; }
    COfferBoard& board() noexcept { return m_board; }
    const std::vector<std::int64_t>& steps() const noexcept { return m_steps; }
    // The offer's outs by rank and suit and its seats by win chance, as the board shows them.
    const std::vector<std::int32_t>& sortedOuts() const noexcept { return m_sortedOuts; }
    const std::vector<Poker::OfferSeat>& sortedSeats() const noexcept { return m_sortedSeats; }

    virtual IInsuranceMiniPanel& mini() = 0;
    virtual const IInsuranceMiniPanel& mini() const = 0;

protected:
    void createFullControls(std::int32_t kind);
    void setupFullControls();
    void startFull();

private:
    Poker::gui::IPokerDialog& form();
    bool isFavourite() const;
    std::int32_t chosenCount() const;
    std::int32_t offerOutsCount() const;
    std::uint32_t playersMaxUsedOuts() const;
    std::int64_t mandatoryFor(std::int32_t chosen, double odds) const;
    std::int64_t precisionFactor() const;
    std::int32_t sliderPosition() const;
    void moveSlider(std::int32_t position);
    // The mini panel's controls with the full panel's own texts, where the skin has them.
    void applyFullTexts();

    std::vector<std::int32_t> m_sortedOuts;
    std::vector<Poker::OfferSeat> m_sortedSeats;
    std::array<std::unique_ptr<Poker::scl::IStatic>, StaticCount> m_statics;
    std::unique_ptr<Poker::scl::ITrackBar> m_slider;
    std::array<std::unique_ptr<Poker::scl::IButton>, ButtonCount> m_buttons;
    COfferBoard m_board;
    std::vector<std::int64_t> m_steps;
};

// The full panel on a mini panel of a back end: M is CInsuranceMiniPanelImpl<B>.
template <typename M>
class CInsuranceFullPanelImpl : public M, public IInsuranceFullPanel
{
public:
    CInsuranceFullPanelImpl(IInsurancePanelOwner* owner, const Poker::CInsuranceOffer& offer)
        : M(owner, offer), IInsuranceFullPanel(offer)
    {
        createFullControls(M::kind());
    }

    zad::base::CStringUtf8 getDialogId() const override { return "insurance_full_panel"; }
    void setupControls() override
    {
        M::setupControls();
        zad::base::callGuarded("IInsuranceFullPanel::setupControls", [&] { setupFullControls(); });
    }
    void initDialog() override
    {
        M::initDialog();
        zad::base::callGuarded("IInsuranceFullPanel::initDialog", [&] { startFull(); });
    }
    void updateCaption() override
    {
        M::updateCaption();
        zad::base::callGuarded("IInsuranceFullPanel::updateControlStates", [&] { updateControlStates(); });
    }
    void clickButton(std::int32_t id) override
    {
        if (!clickFullButton(id))
            M::clickButton(id);
    }
    IInsuranceMiniPanel& mini() override { return *this; }
    const IInsuranceMiniPanel& mini() const override { return *this; }

protected:
    const char* panelKind() const override { return "full"; }
};

}  // namespace Poker::forms
