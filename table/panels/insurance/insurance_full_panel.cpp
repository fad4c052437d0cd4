/*
 * Drives the insurance panel with the slider and the board of outs, on top of the mini panel
 * reached through mini(). The number of outs chosen on the board gives the odds, the odds bound
 * the amounts in m_steps, and the slider holds an index into that list. A changed out therefore
 * rebuilds the steps before the texts are refreshed, while a moved slider only refreshes the
 * texts. Select and buy read the amount, the sub amount and the outs from the controls at the
 * moment of the click. The free functions at the top hold the step arithmetic and touch no
 * control.
 */
#include "table/panels/insurance/insurance_full_panel.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/logging/logger.h"
#include "config/currency_cache.h"
#include "config/insurance_slider_steps_config.h"
#include "config/mini_config.h"
#include "config/mini_config_values.h"
#include "datamodel/client_data_model.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/offer_seat.h"
#include "table/gamedata/game_data_helper_base.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger g_fullPanelLogger("Client.InsuranceFullPanel");
constexpr std::int32_t kFullPanelLevelWarning = 1;
// The flags value the skin's buttons of the table panels are set up with.
constexpr std::uint32_t kFullPanelButtonFlags = 10;

// Ties a label slot to its skin node and its string. The slot is stored in the entry, so the order
// of the table below is free.
struct FullPanelNamedStatic
{
    IInsuranceFullPanel::StaticIndex index;
    const char* name;
    const char* key;  // null: filled by updateValues
};
constexpr FullPanelNamedStatic kFullPanelStaticNames[] = {
    {IInsuranceFullPanel::StDeskTitle, "st-desk-title", "dlg.insurance.lbl-desk-title"},
    {IInsuranceFullPanel::StInsuranceCap, "st-insurance-cap", "dlg.insurance.lbl-insurance-cap"},
    {IInsuranceFullPanel::StInsuranceVal, "st-insurance-val", nullptr},
    {IInsuranceFullPanel::StMul, "st-mul", "dlg.insurance.lbl-mul"},
    {IInsuranceFullPanel::StOddsCap, "st-odds-cap", "dlg.insurance.lbl-odds-cap"},
    {IInsuranceFullPanel::StOddsVal, "st-odds-val", nullptr},
    {IInsuranceFullPanel::StEqual, "st-equal", "dlg.insurance.lbl-equal"},
    {IInsuranceFullPanel::StPayoutCap, "st-payout-cap", "dlg.insurance.lbl-payout-cap"},
    {IInsuranceFullPanel::StPayoutVal, "st-payout-val", nullptr},
    {IInsuranceFullPanel::StMandatory, "st-mandatory", nullptr},
    {IInsuranceFullPanel::StHelp, "st-help", "dlg.insurance.lbl-help"},
    {IInsuranceFullPanel::StOutsCap, "st-outs-cap", "dlg.insurance.lbl-outs-cap"},
};

// Like the label entry, plus the control id, which is the value clickFullButton switches on. An id
// that is changed or added here needs its case there.
struct FullPanelNamedButton
{
    IInsuranceFullPanel::ButtonIndex index;
    std::int32_t id;
    const char* name;
    const char* key;
};
constexpr FullPanelNamedButton kFullPanelButtonNames[] = {
    {IInsuranceFullPanel::BtnSliderMin, IInsuranceFullPanel::kSliderMin, "btn-slider-min",
     "dlg.insurance.btn-slider-min"},
    {IInsuranceFullPanel::BtnSliderMax, IInsuranceFullPanel::kSliderMax, "btn-slider-max",
     "dlg.insurance.btn-slider-profit"},
    {IInsuranceFullPanel::BtnSliderSecure, IInsuranceFullPanel::kSliderSecure, "btn-slider-secure",
     "dlg.insurance.btn-slider-secure"},
    {IInsuranceFullPanel::BtnSliderMinus, IInsuranceFullPanel::kSliderMinus, "btn-slider-minus",
     "dlg.insurance.btn-slider-minus"},
    {IInsuranceFullPanel::BtnSliderPlus, IInsuranceFullPanel::kSliderPlus, "btn-slider-plus",
     "dlg.insurance.btn-slider-plus"},
    {IInsuranceFullPanel::BtnCancel, IInsuranceFullPanel::kCancel, "btn-cancel",
     "common-string.button.cancel"},
};

Poker::scl::IWindow* fullPanelWindowOf(Poker::scl::IStatic* label)
{
    return label != nullptr ? label->staticWindow() : nullptr;
}

Poker::scl::IWindow* fullPanelWindowOf(Poker::scl::IButton* button)
{
    return button != nullptr ? button->buttonWindow() : nullptr;
}

// The track bar is cast across to its window interface. A null slider gives null, as the overloads
// for labels and buttons do, so callers need a single test.
Poker::scl::IWindow* fullPanelWindowOf(Poker::scl::ITrackBar* slider)
{
    return dynamic_cast<Poker::scl::IWindow*>(slider);
}

// Zero, negative, infinite and NaN odds all count as no odds. Callers test this before they
// multiply by the odds or build steps from them.
bool hasOdds(double odds)
{
    return std::isfinite(odds) && odds > 0.0;
}

// Does nothing for a control that is null or whose window is not valid. The slider buttons need
// this because setupFullControls leaves them out for anyone but the favourite.
void setEnabled(Poker::scl::IWindow* window, bool enabled)
{
    if (window != nullptr && window->isValid())
        window->setEnabled(enabled);
}

}  // namespace

// Aims at about twenty positions, rounded to whole currency units, where precisionFactor is the
// number of smallest units in one. With a factor of 100, a max of 5000 gives 5000 / 20 / 100 =
// 2.5, rounded to 3, so the step is 300.
std::int64_t defaultInsuranceSliderStep(std::int64_t max, std::int64_t precisionFactor)
{
    const std::int64_t f = std::max<std::int64_t>(precisionFactor, 1);
    const double a = static_cast<double>(max) / 20.0 / static_cast<double>(f);
    // Below a tenth of a unit the step is a tenth: factor 100 and max 150 give 0.075 and a step of
    // 10. A factor under 10 makes this 0, which insuranceSliderSteps raises to 1. A zero or
    // negative max ends here too.
    if (!(a >= 0.1))
        return f / 10;
    // Between a tenth and one unit the step is one whole unit: factor 100 and max 1000 give 0.5
    // and a step of 100. Rounding such a value could give 0.
    if (a < 1.0)
        return f;
    // A twentieth of an int64 amount stays well inside the range once multiplied back.
    const double step = std::round(a) * static_cast<double>(f);
    if (!(step < 9.0e18))
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(step);
}

// Returns strictly ascending amounts: min, then the multiples of step above min, then max. The
// multiples count from zero, not from min, so the amounts stay round: min 250, max 1000 and step
// 300 give 250, 300, 600, 900, 1000. The result is never empty, and it is min alone when max is
// not above min.
std::vector<std::int64_t> insuranceSliderSteps(std::int64_t min, std::int64_t max, std::int64_t step)
{
    std::vector<std::int64_t> steps{min};
    if (max <= 0)
        return steps;
    // A step that would not move on (below one unit, or none from the server's table) is one unit.
    if (step < 1)
        step = 1;
    // A huge pot with a small step: the slider keeps a bounded number of positions.
    const std::int64_t positions = max / step;
    if (positions > kMaxSliderPositions)
    {
        // The added one makes up for the integer division. Were the limit 100, a max of 250 would
        // need a step of 3, which gives 83 positions; the bare quotient 2 would give 125 and break
        // the limit.
        const std::int64_t widened = max / kMaxSliderPositions + 1;
        g_fullPanelLogger.log(kFullPanelLevelWarning, ("insurance slider step " + std::to_string(step) + " for max " +
                                     std::to_string(max) + " widened to " + std::to_string(widened))
                                        .c_str());
        step = widened;
    }
    // Whole amounts all the way: beyond 2^53 a double step would lose units.
    std::int64_t t = 0;
    while (true)
    {
        // Skips zero and the multiples up to min, which is already the first entry. Without the
        // test the list would hold duplicates or fall back below the minimum.
        if (t > min)
            steps.push_back(t);
        // Compares with the distance left instead of computing t + step, which could overflow near
        // the top of the range. It also stops before max itself, so max is added just once, below.
        if (step >= max - t)
            break;
        t += step;
    }
    // Closes the gap after the last multiple, so that the full amount can be reached even when max
    // is no multiple of step.
    if (steps.back() < max)
        steps.push_back(max);
    return steps;
}

// Sorts its own copies; the offer keeps its order. The first id given to the board has to stay
// kBoardIdBase, because onCheck recognises the outs by the id range that starts there.
IInsuranceFullPanel::IInsuranceFullPanel(const Poker::CInsuranceOffer& offer)
    : m_sortedOuts(offer.m_outs),
      m_sortedSeats(offer.m_seats),
      m_board(kBoardIdBase, "desk-cards", "outs", "player")
{
    sortOuts(m_sortedOuts);
    sortSeatsByWin(m_sortedSeats);
}

IInsuranceFullPanel::~IInsuranceFullPanel() = default;

// Gives null for a missing owner or an unknown window kind. The selection is handed to the mini
// part only after construction, so the constructors must not count on it.
IInsuranceFullPanel* IInsuranceFullPanel::createInstance(IInsurancePanelOwner* owner,
                                                         const Poker::CInsuranceOffer& offer,
                                                         const CInsuranceSelection& selection)
{
    if (owner == nullptr)
        return nullptr;
    IInsuranceFullPanel* made = nullptr;
    switch (owner->insuranceWindowKind())
    {
        case 0:
            made = new CInsuranceFullPanelImpl<CInsuranceMiniPanelImpl<Poker::gui::CWidgetPokerPanel>>(owner,
                                                                                                       offer);
            break;
        case 1:
            made = new CInsuranceFullPanelImpl<CInsuranceMiniPanelImpl<Poker::gui::CQuickPokerPanel>>(owner,
                                                                                                      offer);
            break;
        default:
            return nullptr;
    }
    made->mini().setSelection(selection);
    return made;
}

// The slider reports to this class, but the buttons report to the mini panel, whose click handling
// they share. The labels report to nobody.
void IInsuranceFullPanel::createFullControls(std::int32_t kind)
{
    for (auto& label : m_statics) label.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_slider.reset(Poker::scl::ITrackBar::createInstance(kind, this));
    for (auto& button : m_buttons)
        button.reset(Poker::scl::IButton::createInstance(kind, &mini(), false, false));
}

Poker::gui::IPokerDialog& IInsuranceFullPanel::form()
{
    return mini().dialog();
}

// All labels are created whether or not the skin has a node for them, so a non-null pointer is not
// enough: callers ask this before they use the window.
bool IInsuranceFullPanel::isValid(StaticIndex index) const
{
    Poker::scl::IWindow* window = fullPanelWindowOf(m_statics[index].get());
    return window != nullptr && window->isValid();
}

bool IInsuranceFullPanel::isValid(ButtonIndex index) const
{
    Poker::scl::IWindow* window = fullPanelWindowOf(m_buttons[index].get());
    return window != nullptr && window->isValid();
}

bool IInsuranceFullPanel::isSliderValid() const
{
    Poker::scl::IWindow* window = fullPanelWindowOf(m_slider.get());
    return window != nullptr && window->isValid();
}

// True when the offer's favourite seat is the seat of this client. Without a game data helper the
// answer is false, which leaves the panel without slider buttons.
bool IInsuranceFullPanel::isFavourite() const
{
    const Poker::gui::CGameDataHelperBase* helper = mini().gameDataHelper();
    return helper != nullptr && mini().offer().m_favSeatIdx == helper->clientGameState().clientIdx;
}

std::int32_t IInsuranceFullPanel::chosenCount() const
{
    return static_cast<std::int32_t>(
        std::min<std::size_t>(m_board.selectedOutsCount(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t IInsuranceFullPanel::offerOutsCount() const
{
    return static_cast<std::int32_t>(
        std::min<std::size_t>(mini().offer().m_outs.size(), std::numeric_limits<std::int32_t>::max()));
}

// Gives 0 when the helper or the data model is missing. In setupFullControls any offer with outs
// then counts as being over the limit.
std::uint32_t IInsuranceFullPanel::playersMaxUsedOuts() const
{
    const Poker::gui::CGameDataHelperBase* helper = mini().gameDataHelper();
    Poker::cdm::CClientDataModel* model = mini().owner()->insuranceDataModel();
    if (helper == nullptr || model == nullptr)
        return 0;
    return maxUsedOutsFor(model->miniConfig(),
                          static_cast<std::uint32_t>(helper->clientGameState().numSeatsInGame()));
}

// The minimum depends on both sides of the choice: the odds of the chosen outs and the odds of
// those left over. With 14 outs and 10 chosen, the second odds are those for 4 outs; with all 14
// chosen the first argument is true and the odds asked for are those for 0.
std::int64_t IInsuranceFullPanel::mandatoryFor(std::int32_t chosen, double odds) const
{
    const std::int32_t outs = offerOutsCount();
    return mini().offer().mandatoryInsuranceAmount(chosen == outs, odds, mini().oddsFor(outs - chosen));
}

// Never below 1, also when the helper or the model is missing, so it can be used as a divisor.
std::int64_t IInsuranceFullPanel::precisionFactor() const
{
    const Poker::gui::CGameDataHelperBase* helper = mini().gameDataHelper();
    Poker::cdm::CClientDataModel* model = mini().owner()->insuranceDataModel();
    if (helper == nullptr || model == nullptr)
        return 1;
    return std::max<std::int64_t>(
        model->currencies().currencyByMoneyType(helper->tableInfo().m_moneyType).precisionFactor(), 1);
}

std::int32_t IInsuranceFullPanel::sliderPosition() const
{
    return isSliderValid() ? m_slider->value() : 0;
}

// Turns the slider position into money. With steps 250, 300, 600, position 2 means 600. The range
// test matters when there are no odds: m_steps is then empty while the slider still stands at 0,
// and the amount is 0.
std::int64_t IInsuranceFullPanel::sliderAmount() const
{
    if (!isSliderValid())
        return 0;
    const std::int32_t position = m_slider->value();
    if (position < 0 || static_cast<std::size_t>(position) >= m_steps.size())
        return 0;
    return m_steps[static_cast<std::size_t>(position)];
}

// The amount for the outs that were not chosen, derived from the main amount at the same position
// and the odds of the remaining outs. It is 0 unless the configuration enables sub insurance.
std::int64_t IInsuranceFullPanel::sliderSubAmount() const
{
    if (!isSliderValid())
        return 0;
    const std::int32_t position = m_slider->value();
    if (position < 0 || static_cast<std::size_t>(position) >= m_steps.size())
        return 0;
    Poker::cdm::CClientDataModel* model = mini().owner()->insuranceDataModel();
    if (model == nullptr || !model->miniConfig().get(&::CMiniConfigValues::EnableSubInsurance))
        return 0;
    const std::int32_t outs = offerOutsCount();
    const std::int32_t chosen = chosenCount();
    return mini().offer().coverAmount(chosen == outs, m_steps[static_cast<std::size_t>(position)],
                                      mini().oddsFor(outs - chosen));
}

// The steps ascend, so the first one that reaches the cover amount is also the smallest: with
// steps 250, 300, 600 and a cover amount of 400 the index is 2. The result is -1 when no step is
// large enough or the list is empty, and callers must test for it.
std::int32_t IInsuranceFullPanel::secureStepIndex() const
{
    const std::int64_t secure = mini().offer().betCoverAmount(mini().oddsFor(chosenCount()));
    for (std::size_t i = 0; i < m_steps.size(); ++i)
        if (m_steps[i] >= secure)
            return static_cast<std::int32_t>(i);
    return -1;
}

// Sets up the controls that the skin has a node for and leaves the others alone, which is why
// later code tests validity before each use. Labels without a key start empty until updateValues
// fills them.
void IInsuranceFullPanel::setupFullControls()
{
    Poker::gui::IPokerDialog& dialog = form();
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&dialog);
    const CStringUtf8 node = mini().skinNode();
    const bool fav = isFavourite();

    for (const FullPanelNamedStatic& named : kFullPanelStaticNames)
    {
        Poker::scl::IStatic* label = m_statics[named.index].get();
        if (label == nullptr || !dialog.controlHasSkinNode(CStringUtf8("/") + named.name, fullPanelWindowOf(label)))
            continue;
        // The minimum of the turn insurance has no place without a turn premium.
        if (named.index == StMandatory && mini().offer().m_turn <= 0)
            continue;
        loader.setupStatic(window, -1, node + "/" + named.name, 0,
                           named.key != nullptr ? dialog.getString(CStringUtf8(named.key)) : CStringUtf8(),
                           label);
    }
    if (m_slider != nullptr &&
        dialog.controlHasSkinNode(CStringUtf8("/slider-insurance"), fullPanelWindowOf(m_slider.get())))
    {
        Poker::scl::ITrackBar* slider = m_slider.get();
        loader.setupTrackBar(window, kSlider, node + "/slider-insurance", 0, slider);
    }
    for (const FullPanelNamedButton& named : kFullPanelButtonNames)
    {
        Poker::scl::IButton* button = m_buttons[named.index].get();
        // Only the favourite moves the slider or goes back to the mini panel.
        if (button == nullptr || !fav ||
            !dialog.controlHasSkinNode(CStringUtf8("/") + named.name, fullPanelWindowOf(button)))
            continue;
        loader.setupButton(window, named.id, node + "/" + named.name, kFullPanelButtonFlags,
                           dialog.getString(CStringUtf8(named.key)), button, CStringUtf8(), 1);
    }

    const std::uint32_t maxUsed = playersMaxUsedOuts();
    // The fourth argument tells the board that the offer has more outs than the players may use at
    // this number of seats in the game.
    m_board.setup(dialog, this, offerOutsCount(), mini().offer().m_outs.size() > maxUsed, node);
    applyFullTexts();
}

// Replaces texts of the mini panel's own controls with the wording for the full panel. A string
// that is not defined leaves the control with the text it had.
void IInsuranceFullPanel::applyFullTexts()
{
    Poker::gui::IPokerDialog& dialog = form();
    IInsuranceMiniPanel& m = mini();
    const Poker::CInsuranceOffer& offer = m.offer();
    auto labelText = [&](IInsuranceMiniPanel::StaticIndex index, const char* key, const CStringUtf8& arg)
    {
        if (dialog.hasString(CStringUtf8(key)) && m.isValid(index))
            fullPanelWindowOf(m.label(index))->setText(dialog.getStringWithArg(CStringUtf8(key), arg));
    };
    labelText(IInsuranceMiniPanel::StPot, "dlg.insurance.full.lbl-pot", m.money(offer.m_pot));
    labelText(IInsuranceMiniPanel::StInvestment, "dlg.insurance.full.lbl-investment", m.money(offer.m_bet));
    auto buttonText = [&](IInsuranceMiniPanel::ButtonIndex index, const char* key)
    {
        if (dialog.hasString(CStringUtf8(key)) && m.isValid(index))
            fullPanelWindowOf(m.button(index))->setText(dialog.getString(CStringUtf8(key)));
    };
    buttonText(IInsuranceMiniPanel::BtnPass, "dlg.insurance.full.btn-pass");
    buttonText(IInsuranceMiniPanel::BtnSelect, "dlg.insurance.full.btn-select");
    buttonText(IInsuranceMiniPanel::BtnBuy, "dlg.insurance.full.btn-buy");
    buttonText(IInsuranceMiniPanel::BtnSecure, "dlg.insurance.full.btn-secure");
    buttonText(IInsuranceMiniPanel::BtnMax, "dlg.insurance.full.btn-max");
}

// The order matters: the steps depend on the number of outs chosen on the board, and the texts
// depend on the slider position and the steps.
void IInsuranceFullPanel::startFull()
{
    updateBoard();
    buildSliderSteps();
    updateValues();
}

void IInsuranceFullPanel::updateBoard()
{
    const Poker::gui::CGameDataHelperBase* helper = mini().gameDataHelper();
    if (helper == nullptr)
        return;
    const std::vector<Poker::OfferSeat> seats = m_sortedSeats;
    m_board.update(form(), *helper, mini().offer().m_favSeatIdx, m_sortedOuts, seats,
                   mini().owner()->tableCardImages());
}

// Recomputes the range for the chosen outs and puts the slider back to position 0, the mandatory
// minimum. An amount picked earlier is lost on purpose of the index: the same position may mean
// other money in the new list.
void IInsuranceFullPanel::buildSliderSteps()
{
    if (!isSliderValid())
        return;
    const std::int32_t chosen = chosenCount();
    const double odds = mini().oddsFor(chosen);
    m_steps.clear();
    // Nothing can be insured here. The steps are already cleared, so sliderAmount gives 0, and
    // updateControlStates disables select and buy because of it.
    if (chosen == 0 || !hasOdds(odds))
    {
        m_slider->setMinimum(0);
        m_slider->setMaximum(0);
        m_slider->setPageStep(0);
        m_slider->setValue(0);
        return;
    }
    const std::int64_t min = mandatoryFor(chosen, odds);
    const std::int64_t max = mini().offer().maxInsuranceAmount(odds);
    std::int64_t step = 0;
    bool listed = false;
    if (Poker::cdm::CClientDataModel* model = mini().owner()->insuranceDataModel())
    {
        const Poker::CInsuranceSliderStepsConfig table =
            model->miniConfig().get(&::CMiniConfigValues::insuranceSliderSteps);
        listed = !table.items().empty();
        step = table.stepFor(max);
    }
    // The configured table goes first; the computed step stands in when the model is missing, the
    // table is empty or it has no step for this max.
    if (!listed || step == 0)
        step = defaultInsuranceSliderStep(max, precisionFactor());
    // The steps are replaced before the slider's range, so a change reported by one of the setters
    // below is already looked up in the new list.
    m_steps = insuranceSliderSteps(min, max, step);
    m_slider->setMinimum(0);
    // The list holds at least the minimum, so this is never negative. A single step gives a slider
    // that cannot move.
    m_slider->setMaximum(static_cast<std::int32_t>(m_steps.size()) - 1);
    m_slider->setPageStep(1);
    m_slider->setValue(0);
}

// Refreshes the texts from the current slider and board and changes neither of them. Which
// controls are enabled is decided in updateControlStates.
void IInsuranceFullPanel::updateValues()
{
    Poker::gui::IPokerDialog& dialog = form();
    IInsuranceMiniPanel& m = mini();
    const std::int32_t chosen = chosenCount();
    const std::int64_t a = sliderAmount();
    const std::int64_t s = sliderSubAmount();
    const double odds = m.oddsFor(chosen);
    // Both come from a pot off the network: the sum stops at the end of the range.
    const std::int64_t total = (s > 0 && a > std::numeric_limits<std::int64_t>::max() - s)
                                   ? std::numeric_limits<std::int64_t>::max()
                                   : a + s;

    if (m.isValid(IInsuranceMiniPanel::StOuts))
        fullPanelWindowOf(m.label(IInsuranceMiniPanel::StOuts))
            ->setText(dialog.getStringWithArg(CStringUtf8("dlg.insurance.lbl-outs-full"),
                                              CStringUtf8::fromInt32(chosen)));
    if (isValid(StInsuranceVal))
        fullPanelWindowOf(m_statics[StInsuranceVal].get())->setText(m.money(total));
    if (isValid(StOddsVal))
    {
        // One decimal is for display only; the payout uses the full value. With odds of 2.28 the
        // label shows 2.3, yet 1000 is multiplied by 2.28 and gives 2280 before rounding.
        const double shown = hasOdds(odds) ? odds : 0.0;
        fullPanelWindowOf(m_statics[StOddsVal].get())
            ->setText(CStringUtf8(QString::number(shown, 'f', 1).toUtf8().constData()));
    }
    if (isValid(StPayoutVal))
    {
        // Only the main amount counts here. The sub amount is part of the total shown as the
        // insurance, not of this payout.
        const std::int64_t payout =
            hasOdds(odds) ? Poker::CInsuranceOffer::roundInsuranceAmount(static_cast<double>(a) * odds, false)
                          : 0;
        fullPanelWindowOf(m_statics[StPayoutVal].get())->setText(m.money(payout));
    }
    const CStringUtf8 selectKey = dialog.hasString(CStringUtf8("dlg.insurance.full.btn-select"))
                                      ? CStringUtf8("dlg.insurance.full.btn-select")
                                      : CStringUtf8("dlg.insurance.btn-select");
    // Both buttons show the total, so this takes the place of the texts applyFullTexts gave them.
    for (IInsuranceMiniPanel::ButtonIndex index :
         {IInsuranceMiniPanel::BtnSelect, IInsuranceMiniPanel::BtnBuy})
        if (m.isValid(index))
            fullPanelWindowOf(m.button(index))->setText(dialog.getStringWithArg(selectKey, m.money(total)));
    // From the first refresh on, this text replaces the one the button got in setupFullControls.
    if (isValid(BtnSliderMax))
        fullPanelWindowOf(m_buttons[BtnSliderMax].get())
            ->setText(dialog.getString(CStringUtf8("dlg.insurance.btn-slider-max")));
    if (isValid(StMandatory))
    {
        const std::int64_t mandatory = hasOdds(odds) ? mandatoryFor(chosen, odds) : 0;
        const char* key =
            m.isAutoMandatory() ? "dlg.insurance.lbl-auto-mandatory" : "dlg.insurance.lbl-mandatory";
        fullPanelWindowOf(m_statics[StMandatory].get())
            ->setText(dialog.getStringWithArgs(
                CStringUtf8(key), m.money(mandatory),
                CStringUtf8::fromInt32(static_cast<std::int32_t>(std::min<std::uint32_t>(
                    playersMaxUsedOuts(), std::numeric_limits<std::int32_t>::max())))));
    }
    dialog.updateCaption();
}

// Derives every state afresh from the board, the slider and the offer, so it can run at any time
// after setup. With automatic mandatory insurance the outs, the slider and its buttons are locked,
// and passing is not offered.
void IInsuranceFullPanel::updateControlStates()
{
    IInsuranceMiniPanel& m = mini();
    const std::int32_t chosen = chosenCount();
    const double odds = m.oddsFor(chosen);
    const bool autoMandatory = m.isAutoMandatory();
    const bool fav = isFavourite();
    const std::int64_t secure = m.offer().betCoverAmount(odds);
    const std::int64_t mandatory = mandatoryFor(chosen, odds);
    const std::int64_t max = m.offer().maxInsuranceAmount(odds);

    m_board.setOutsEnabled(fav && !autoMandatory);
    // Without a chosen out or with an amount of 0 there is nothing to select or buy.
    const bool canChoose = chosen > 0 && sliderAmount() > 0;
    for (IInsuranceMiniPanel::ButtonIndex index :
         {IInsuranceMiniPanel::BtnSelect, IInsuranceMiniPanel::BtnBuy})
        if (m.isValid(index))
            fullPanelWindowOf(m.button(index))->setEnabled(canChoose);
    // Passing is hidden, not just disabled, as soon as some insurance is mandatory.
    if (m.isValid(IInsuranceMiniPanel::BtnPass))
        fullPanelWindowOf(m.button(IInsuranceMiniPanel::BtnPass))->setVisible(!autoMandatory && mandatory == 0);
    setEnabled(fullPanelWindowOf(m_buttons[BtnSliderSecure].get()), !autoMandatory && max > secure);
    if (!isSliderValid())
        return;
    fullPanelWindowOf(m_slider.get())->setEnabled(fav && !autoMandatory);
    const std::int32_t position = m_slider->value();
    // The size is cast before the subtraction, so an empty list gives -1 and the plus and max
    // buttons below are disabled, since position 0 is not below -1.
    const std::int32_t last = static_cast<std::int32_t>(m_steps.size()) - 1;
    setEnabled(fullPanelWindowOf(m_buttons[BtnSliderMinus].get()), !autoMandatory && position > 0);
    setEnabled(fullPanelWindowOf(m_buttons[BtnSliderMin].get()), !autoMandatory && position > 0);
    setEnabled(fullPanelWindowOf(m_buttons[BtnSliderPlus].get()), !autoMandatory && position < last);
    setEnabled(fullPanelWindowOf(m_buttons[BtnSliderMax].get()), !autoMandatory && position < last);
}

// Expects a valid slider and a position within the steps; the callers check both. The texts are
// refreshed here directly, so they do not depend on the slider reporting the change.
void IInsuranceFullPanel::moveSlider(std::int32_t position)
{
    m_slider->setValue(position);
    updateValues();
}

// Returns false only for an id that has no case here, so the caller can treat it itself. An id
// counts as handled even when the slider is not valid or already at its end and nothing moves.
bool IInsuranceFullPanel::clickFullButton(std::int32_t id)
{
    bool handled = true;
    zad::base::callGuarded(
        "IInsuranceFullPanel::onClick",
        [&]
        {
            IInsuranceMiniPanel& m = mini();
            const std::int32_t last = static_cast<std::int32_t>(m_steps.size()) - 1;
            switch (id)
            {
                case kCancel:
                {
                    // Cancel passes on the selection kept by the mini part, so the outs and the
                    // amount set on this panel are dropped. Select below builds a new selection
                    // from them instead.
                    const CInsuranceSelection selection = m.selection();
                    m.owner()->showInsuranceOffer(m.offerWithRemainingTime(), false, selection);
                    // Hiding comes last, after the owner has been given the offer and the
                    // selection; nothing here uses the panel afterwards.
                    m.panel().hidePanel(0);
                    break;
                }
                case IInsuranceMiniPanel::kSelect:
                {
                    const CInsuranceSelection selection{sliderAmount(), sliderSubAmount(),
                                                        m_board.selectedOuts()};
                    m.owner()->showInsuranceOffer(m.offerWithRemainingTime(), false, selection);
                    m.panel().hidePanel(1);
                    break;
                }
                case IInsuranceMiniPanel::kBuy:
                    m.sendDecision(sliderAmount(), sliderSubAmount(), m_board.selectedOuts());
                    break;
                case kSliderMin:
                    if (isSliderValid())
                        moveSlider(0);
                    break;
                case kSliderSecure:
                    if (isSliderValid() && secureStepIndex() != -1)
                        moveSlider(secureStepIndex());
                    break;
                case kSliderMax:
                    // With no steps last is -1, and the slider is then sent to 0.
                    if (isSliderValid())
                        moveSlider(std::max(last, 0));
                    break;
                case kSliderMinus:
                    if (isSliderValid() && sliderPosition() >= 1)
                        moveSlider(sliderPosition() - 1);
                    break;
                case kSliderPlus:
                    if (isSliderValid() && sliderPosition() < last)
                        moveSlider(sliderPosition() + 1);
                    break;
                default:
                    handled = false;
                    break;
            }
        });
    return handled;
}

// The reported value is not used: updateValues reads the position from the slider itself. Reports
// from another track bar are ignored.
void IInsuranceFullPanel::onValueChanged(Poker::scl::ITrackBar* trackBar, std::int32_t /*value*/)
{
    if (trackBar != m_slider.get())
        return;
    zad::base::callGuarded("IInsuranceFullPanel::onValueChanged", [&] { updateValues(); });
}

// Accepts only the check boxes of the outs, whose ids run from kBoardIdBase: with 14 outs the
// offsets 0 to 13 pass. The steps are rebuilt before the texts because another number of outs has
// other odds, and so another minimum and maximum.
void IInsuranceFullPanel::onCheck(Poker::scl::ICheckBox* checkBox)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(checkBox);
    if (window == nullptr)
        return;
    const std::int32_t id = window->controlId();
    if (id < kBoardIdBase || id >= kBoardIdBase + offerOutsCount())
        return;
    zad::base::callGuarded("IInsuranceFullPanel::onCheck",
                           [&]
                           {
                               buildSliderSteps();
                               updateValues();
                           });
}

}  // namespace Poker::forms
