/*
 * Shows a run-it-twice offer, counts its time down and sends the player's answer. The constructor
 * sorts its copy of the offer and notes the start time, setupRunItTwiceControls lays out texts,
 * buttons and the COfferBoard from the skin, and startRunItTwice then starts the timer and fills
 * the board. The favourite gets one pair of buttons and other players another, but both pairs
 * share the same two ids, so a single click handler serves them. The panel hides after an answer
 * or once the table's game state has left the run-it-twice pause.
 */
#include "table/panels/insurance/run_it_twice_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/clock.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "protocol/gamestate/client_game_state.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/insurance/insurance_rules.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Compared with the game state's tablePauseType; a visible panel stays up only while the two are
// equal.
constexpr std::int32_t kRunItTwicePause = 'W';
// The flags value the skin's buttons of the table panels are set up with.
constexpr std::uint32_t kRunItTwicePanelButtonFlags = 10;

// Ties a slot of m_statics to the name of its child node under the panel's skin node.
struct RunItTwicePanelNamedStatic
{
    IRunItTwicePanel::StaticIndex index;
    const char* name;
};
constexpr RunItTwicePanelNamedStatic kRunItTwicePanelStaticNames[] = {
    {IRunItTwicePanel::StDeskTitle, "st-desk-title"}, {IRunItTwicePanel::StPot, "st-pot"},
    {IRunItTwicePanel::StOuts, "st-outs"},           {IRunItTwicePanel::StTimeout, "st-timeout"},
    {IRunItTwicePanel::StPotRules, "st-pot-rules"},  {IRunItTwicePanel::StFavTip, "st-fav-tip"},
};

// Describes one button: its slot, the control id that onClick reads, the role it is meant for, its
// skin node and its caption key.
struct RunItTwicePanelNamedButton
{
    IRunItTwicePanel::ButtonIndex index;
    std::int32_t id;
    bool forFavourite;
    const char* name;
    const char* key;
};
// Agree and refuse appear once per role with the same id, so onClick does not need to know whether
// the player is the favourite.
constexpr RunItTwicePanelNamedButton kRunItTwicePanelButtonNames[] = {
    {IRunItTwicePanel::BtnRunTwice, IRunItTwicePanel::kAgree, true, "btn-run-twice", "dlg.runittwice.btn-run-twice"},
    {IRunItTwicePanel::BtnClose, IRunItTwicePanel::kRefuse, true, "btn-close", "dlg.runittwice.btn-close"},
    {IRunItTwicePanel::BtnAccept, IRunItTwicePanel::kAgree, false, "btn-accept", "dlg.runittwice.btn-accept"},
    {IRunItTwicePanel::BtnReject, IRunItTwicePanel::kRefuse, false, "btn-reject", "dlg.runittwice.btn-reject"},
};

Poker::scl::IWindow* runItTwicePanelWindowOf(Poker::scl::IStatic* label)
{
    return label != nullptr ? label->staticWindow() : nullptr;
}

// The overload for buttons lets the setup loops and both isValid methods treat the two control
// types alike.
Poker::scl::IWindow* runItTwicePanelWindowOf(Poker::scl::IButton* button)
{
    return button != nullptr ? button->buttonWindow() : nullptr;
}

std::int32_t clampSeconds(double seconds)
{
    // Written as a negated comparison so that NaN gives 0 too, along with zero and negative
    // values.
    if (!(seconds > 0.0))
        return 0;
    // Limited before the cast, because converting a double beyond the int32 range is undefined.
    // The fraction is dropped: 12.9 gives 12.
    return static_cast<std::int32_t>(std::min(seconds, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

// The countdown starts here, at construction, so time spent on setting up and showing the panel
// counts against the offer.
IRunItTwicePanel::IRunItTwicePanel(IInsurancePanelOwner* owner, const Poker::CRunItTwiceOffer& offer)
    : m_owner(owner), m_offer(offer), m_startMs(zad::base::clock::monotonicMs()),
      m_board(kBoardIdBase, "desk-cards", "outs", "player")
{
    // COfferBoard::update titles the first seat as the favourite, so the order has to be settled
    // before the board is filled.
    sortSeatsByWin(m_offer.m_seats);
    sortOuts(m_offer.m_outs);
}

IRunItTwicePanel::~IRunItTwicePanel() = default;

// Gives null for a null owner or a window kind other than 0 and 1. The other methods use m_owner
// without a test and depend on this check.
IRunItTwicePanel* IRunItTwicePanel::createInstance(IInsurancePanelOwner* owner, const Poker::CRunItTwiceOffer& offer)
{
    if (owner == nullptr)
        return nullptr;
    switch (owner->insuranceWindowKind())
    {
        case 0: return new CRunItTwicePanelImpl<Poker::gui::CWidgetPokerPanel>(owner, offer);
        case 1: return new CRunItTwicePanelImpl<Poker::gui::CQuickPokerPanel>(owner, offer);
        default: return nullptr;
    }
}

// The portrait node is used only if the skin has it with the same suffix. On a phone with
// orientation 1 that is "/runittwice_panel_vertical_xphone", falling back to
// "/runittwice_panel_xphone", whose presence is not tested.
CStringUtf8 IRunItTwicePanel::nodeName(Poker::gui::CResLoader& loader, std::int32_t orientation, bool phone)
{
    const CStringUtf8 base("/runittwice_panel");
    const CStringUtf8 suffix = phone ? CStringUtf8("_xphone") : CStringUtf8();
    if (orientation == 1 && loader.hasNode(base + "_vertical" + suffix))
        return base + "_vertical" + suffix;
    return base + suffix;
}

// Without a game data helper the panel takes the layout that is not for phones.
CStringUtf8 IRunItTwicePanel::skinNode()
{
    const Poker::gui::CGameDataHelperBase* helper = m_owner->gameDataHelper();
    return nodeName(m_owner->tableResLoader(), m_owner->tableLayoutOrientation(),
                    helper != nullptr && helper->isPhoneLayout());
}

// Creates the buttons of both roles, as the role is looked up only in setupRunItTwiceControls. The
// buttons get this object as their event receiver, which is how clicks arrive in onClick.
void IRunItTwicePanel::createControls(std::int32_t kind)
{
    for (auto& label : m_statics) label.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    for (auto& button : m_buttons) button.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
}

// Goes below 0 once the offer has run out; callers clamp it. With a timeout of 20 and 7500 ms
// elapsed it gives 12.5. The monotonic clock keeps changes of the system time out of the
// countdown.
double IRunItTwicePanel::remainingSeconds() const
{
    const std::int64_t elapsedMs = zad::base::clock::monotonicMs() - m_startMs;
    return static_cast<double>(m_offer.m_timeout) - static_cast<double>(elapsedMs) / 1000.0;
}

// False without a helper, so the player then gets the accept and reject pair.
bool IRunItTwicePanel::isFavourite() const
{
    const Poker::gui::CGameDataHelperBase* helper = m_owner->gameDataHelper();
    return helper != nullptr && m_offer.m_favSeatIdx == helper->clientGameState().clientIdx;
}

// The index is not checked and has to be a real slot of m_statics. False covers a label that has
// no live window.
bool IRunItTwicePanel::isValid(StaticIndex index) const
{
    Poker::scl::IWindow* window = runItTwicePanelWindowOf(m_statics[index].get());
    return window != nullptr && window->isValid();
}

bool IRunItTwicePanel::isValid(ButtonIndex index) const
{
    Poker::scl::IWindow* window = runItTwicePanelWindowOf(m_buttons[index].get());
    return window != nullptr && window->isValid();
}

// Used for the first layout and for each tick, so the label keeps one format.
CStringUtf8 IRunItTwicePanel::timeoutText(std::int32_t seconds)
{
    Poker::gui::IPokerDialog& form = dialog();
    return form.getStringWithArg(CStringUtf8("dlg.runittwice.lbl-timeout"),
                                 Poker::utils::formatDuration(seconds, form));
}

// Reads the offer, the role and the skin at the time of the call, and leaves controls without a
// skin node alone. startRunItTwice has to follow it, since the board's controls are made here.
void IRunItTwicePanel::setupRunItTwiceControls()
{
    Poker::gui::IPokerDialog& form = dialog();
    Poker::gui::CResLoader& loader = form.getResLoader();
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&form);
    const CStringUtf8 node = skinNode();
    const Poker::gui::CGameDataHelperBase* helper = m_owner->gameDataHelper();
    const bool fav = isFavourite();
    const std::int32_t moneyType = helper != nullptr ? helper->tableInfo().m_moneyType : 'P';

    // Builds a label's text on demand, so nothing is formatted for labels the loop below skips.
    auto text = [&](StaticIndex index) -> CStringUtf8 {
        switch (index)
        {
            case StDeskTitle: return form.getString(CStringUtf8("dlg.runittwice.lbl-desk-title"));
            case StPot:
                return form.getStringWithArg(
                    CStringUtf8("dlg.runittwice.lbl-pot"),
                    Poker::utils::formatAmountInCurrentCurrency(m_offer.m_pot, moneyType, true, true, false));
            case StOuts:
                return form.getStringWithArg(CStringUtf8("dlg.runittwice.lbl-outs"),
                                             CStringUtf8::fromInt32(static_cast<std::int32_t>(m_offer.m_outs.size())));
            // Shows the full timeout; the first tick replaces it with the time really left.
            case StTimeout: return timeoutText(clampSeconds(static_cast<double>(m_offer.m_timeout)));
            case StPotRules: return form.getString(CStringUtf8("dlg.runittwice.lbl-pot-rules"));
            case StFavTip:
            {
                // Stays empty without a helper, for seat 255 and for a seat index past the end of
                // the state's seats; the tip is then shown with an empty name.
                CStringUtf8 name;
                if (helper != nullptr && m_offer.m_favSeatIdx != 255)
                {
                    const Poker::CClientGameState& state = helper->clientGameState();
                    // An offer may name a seat the game state does not have.
                    if (m_offer.m_favSeatIdx < state.seats.size())
                    {
                        const Poker::CClientSeat& seat = state.seats[m_offer.m_favSeatIdx];
                        name = Poker::utils::displayedPlayerName(seat.nk, seat.dn);
                    }
                }
                return form.getStringWithArg(CStringUtf8("dlg.runittwice.lbl-fav-tip"), name);
            }
            default: return CStringUtf8();
        }
    };
    for (const RunItTwicePanelNamedStatic& named : kRunItTwicePanelStaticNames)
    {
        // The tip names the favourite to the other players, so the favourite does not get it.
        if (named.index == StFavTip && fav)
            continue;
        Poker::scl::IStatic* label = m_statics[named.index].get();
        if (label == nullptr || !form.controlHasSkinNode(CStringUtf8("/") + named.name, runItTwicePanelWindowOf(label)))
            continue;
        loader.applyStaticProperties(window, -1, node + "/" + named.name, 0, text(named.index), *label);
    }
    for (const RunItTwicePanelNamedButton& named : kRunItTwicePanelButtonNames)
    {
        Poker::scl::IButton* button = m_buttons[named.index].get();
        // Buttons of the other role are passed over here and receive no id, caption or skin.
        if (button == nullptr || named.forFavourite != fav ||
            !form.controlHasSkinNode(CStringUtf8("/") + named.name, runItTwicePanelWindowOf(button)))
            continue;
        loader.applyButtonProperties(window, named.id, node + "/" + named.name, kRunItTwicePanelButtonFlags,
                                     form.getString(CStringUtf8(named.key)), *button, CStringUtf8(), true);
    }

    // The limit used when there is no data model to read the configured one from.
    std::uint32_t maxOuts = 16;
    if (Poker::cdm::CClientDataModel* model = m_owner->insuranceDataModel())
        maxOuts = model->miniConfig().get(&::CMiniConfigValues::RunItTwiceAskModeMaxOuts);
    const std::int32_t outs =
        static_cast<std::int32_t>(std::min<std::size_t>(m_offer.m_outs.size(), std::numeric_limits<std::int32_t>::max()));
    // Asks for at most one check box per out. The outs grid is made ten wide only above the limit:
    // with 16, an offer of 17 outs gets ten columns and one of 16 keeps the skin's own.
    m_board.setup(form, this, outs, m_offer.m_outs.size() > maxOuts, node);
}

void IRunItTwicePanel::startRunItTwice()
{
    if (auto* window = dynamic_cast<Poker::scl::IWindow*>(&dialog()))
        window->setTimer(kTimerId, kTimerMs, true);
    // Without a helper the countdown still runs, but the board stays unfilled.
    const Poker::gui::CGameDataHelperBase* helper = m_owner->gameDataHelper();
    if (helper != nullptr)
        m_board.update(dialog(), *helper, m_offer.m_favSeatIdx, m_offer.m_outs, m_offer.m_seats,
                       m_owner->tableCardImages());
}

// Works the time out from the clock at each tick instead of subtracting one, so late or lost ticks
// do not make the label drift. Running out does not hide the panel; it only stops the timer.
void IRunItTwicePanel::onOfferTimer()
{
    double remaining = remainingSeconds();
    if (remaining <= 0.0)
    {
        if (auto* window = dynamic_cast<Poker::scl::IWindow*>(&dialog()))
            window->killTimer(kTimerId);
        // Makes the last text show zero after an overdue tick.
        remaining = 0.0;
    }
    if (isValid(StTimeout))
        runItTwicePanelWindowOf(m_statics[StTimeout].get())->setText(timeoutText(clampSeconds(remaining)));
}

void IRunItTwicePanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("IRunItTwicePanel::onClick", [&] {
        Poker::scl::IWindow* window = runItTwicePanelWindowOf(button);
        if (window == nullptr)
            return;
        const std::int32_t id = window->controlId();
        // Clicks from a control with another id neither send a command nor close the panel.
        if (id != kAgree && id != kRefuse)
            return;
        const Poker::gui::CGameDataHelperBase* helper = m_owner->gameDataHelper();
        Poker::cdm::CClientDataModel* model = m_owner->insuranceDataModel();
        // The answer is sent before the panel hides, with the dialog passed along as the
        // notification sink. If the helper or the model is missing nothing is sent, yet the panel
        // still closes.
        if (helper != nullptr && model != nullptr)
            model->requestPlayerGameCommand(helper->tableInfo().m_id, helper->playerEntryIdx(),
                                            id == kAgree ? kAgreeCommand : kRefuseCommand,
                                            static_cast<Poker::cc::IQueuedNotificationSink*>(&dialog()));
        panel().hidePanel(kRefuse);
    });
}

// Reacts to game state changes of its own table only; an offer panel of another table has a
// different object id.
void IRunItTwicePanel::handleRunItTwiceNotification(const Poker::cdm::CNotification& notification)
{
    const Poker::gui::CGameDataHelperBase* helper = m_owner->gameDataHelper();
    if (helper == nullptr || notification.type() != kGameStateChanged ||
        notification.objectId() != helper->tableInfo().m_id)
        return;
    Poker::scl::IWindow* window = panel().panelWindow();
    // A panel that is already hidden has nothing to close, so the state is not loaded for it.
    if (window == nullptr || window->isHidden())
        return;
    std::shared_ptr<Poker::CClientGameStateBase> state;
    // A state that cannot be loaded leaves the panel open, since it does not show that the pause
    // has ended.
    if (helper->loadGameState(state) && state != nullptr && state->tablePauseType != kRunItTwicePause)
        panel().hidePanel(0);
}

}  // namespace Poker::forms
