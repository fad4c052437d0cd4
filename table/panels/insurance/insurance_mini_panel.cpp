/*
 * Fills the insurance panel's labels and buttons from the skin, shows how long the offer lasts,
 * and turns clicks into insurance requests. Set-up applies labels and buttons first, then the
 * purchasable extra time, then the time bar, which is drawn on a control that is already set up.
 * Timer ticks read the remaining time from the offer clock and redraw the bar and the timeout
 * text. Button and label clicks meet in clickButton, which sends a decision or hands the offer to
 * the full panel. Requests carry the pointer from requester(), by which the notification handler
 * recognises the replies and hides the panel or re-enables a button.
 */
#include "table/panels/insurance/insurance_mini_panel.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

#include "base/logging/logger.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/graphics_text.h"
#include "scl/image_list.h"
#include "scl/image_with_point.h"
#include "services/club_purchasing_service.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/rounded_time_bar.h"
#include "table/graphics/time_bar.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger g_miniPanelLogger("Client.InsuranceMiniPanel");
constexpr std::int32_t kMiniPanelLevelWarning = 1;

// Message types: the first two are matched against the request a reply belongs to, the third
// against the reply itself.
constexpr std::uint32_t kInsuranceDecision = 605;
constexpr std::uint32_t kActivateInsuranceTimeBank = 636;
constexpr std::uint32_t kResult = 1;
// Compared with the table's tablePauseType: a game state with any other value hides the panel.
constexpr std::int32_t kMiniPanelInsurancePause = 'I';
// The flags value the skin's buttons of the table panels are set up with.
constexpr std::uint32_t kMiniPanelButtonFlags = 10;

// Ties a label to its skin child node. The loops address controls through index, so the order of
// the table below need not follow the enum.
struct MiniPanelNamedStatic
{
    IInsuranceMiniPanel::StaticIndex index;
    const char* name;
};
constexpr MiniPanelNamedStatic kMiniPanelStaticNames[] = {
    {IInsuranceMiniPanel::StPot, "st-pot"},
    {IInsuranceMiniPanel::StInvestment, "st-investment"},
    {IInsuranceMiniPanel::StOuts, "st-outs"},
    {IInsuranceMiniPanel::StOdds, "st-odds"},
    {IInsuranceMiniPanel::StTap, "st-tap"},
    {IInsuranceMiniPanel::StTimeout, "st-timeout"},
    {IInsuranceMiniPanel::StTimeoutCap, "st-timeout-cap"},
    {IInsuranceMiniPanel::StProlongTime, "st-prolong-time"},
    {IInsuranceMiniPanel::StPass, "st-pass"},
    {IInsuranceMiniPanel::StSelect, "st-select"},
    {IInsuranceMiniPanel::StSecure, "st-secure"},
    {IInsuranceMiniPanel::StMax, "st-max"},
    {IInsuranceMiniPanel::StBuy, "st-buy"},
};

// As for the labels, plus the control id: the id given to the skin loader is the constant
// clickButton switches on.
struct MiniPanelNamedButton
{
    IInsuranceMiniPanel::ButtonIndex index;
    std::int32_t id;
    const char* name;
};
constexpr MiniPanelNamedButton kMiniPanelButtonNames[] = {
    {IInsuranceMiniPanel::BtnPass, IInsuranceMiniPanel::kPass, "btn-pass"},
    {IInsuranceMiniPanel::BtnSelect, IInsuranceMiniPanel::kSelect, "btn-select"},
    {IInsuranceMiniPanel::BtnSecure, IInsuranceMiniPanel::kSecure, "btn-secure"},
    {IInsuranceMiniPanel::BtnMax, IInsuranceMiniPanel::kMax, "btn-max"},
    {IInsuranceMiniPanel::BtnProlongTime, IInsuranceMiniPanel::kProlongTime, "btn-prolong-time"},
    {IInsuranceMiniPanel::BtnBuy, IInsuranceMiniPanel::kBuy, "btn-buy"},
};

// Both overloads pass a null control on as a null window, so callers need a single test for "no
// control" and "no window".
Poker::scl::IWindow* miniPanelWindowOf(Poker::scl::IStatic* label)
{
    return label != nullptr ? label->staticWindow() : nullptr;
}

Poker::scl::IWindow* miniPanelWindowOf(Poker::scl::IButton* button)
{
    return button != nullptr ? button->buttonWindow() : nullptr;
}

void warn(const std::string& text)
{
    g_miniPanelLogger.log(kMiniPanelLevelWarning, text.c_str());
}

// A decimal text that is all digits (an optional "-" first) and fits 64 bits; throws otherwise.
std::int64_t decimal64(const CStringUtf8& text)
{
    const char* first = text.c_str();
    const char* last = first + text.size();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value, 10);
    // All three tests matter: overflow is reported through error, "12.5" parses as 12 but leaves
    // end at the dot, and an empty text has no digits at all. The only caller catches the
    // exception and logs it.
    if (error != std::errc() || end != last || first == last)
        throw std::invalid_argument("not a decimal number: " + std::string(first, text.size()));
    return value;
}

// A skin number of the time bar; nullopt-like false for a text that is no finite number.
bool skinReal(Poker::gui::CResLoader& loader, const CStringUtf8& node, const char* name, double& value)
{
    CStringUtf8 text;
    if (!loader.tryGetAttribute(node, CStringUtf8(name), text))
    {
        // An absent attribute is no error: it counts as 0. Only a text that is present but
        // malformed makes the function fail.
        value = 0.0;
        return true;
    }
    const std::string s(text.c_str(), text.size());
    char* end = nullptr;
    const double read = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it can't use, so "0.5x" is caught by the end test. It
    // also accepts "inf" and "nan" and turns "1e999" into infinity, which isfinite rejects. On
    // failure value is left untouched.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

// Order and duplicates are kept; only the signedness changes to what the request takes.
std::vector<std::uint32_t> wireOuts(const std::vector<std::int32_t>& outs)
{
    std::vector<std::uint32_t> out;
    out.reserve(outs.size());
    for (std::int32_t code : outs) out.push_back(static_cast<std::uint32_t>(code));
    return out;
}

}  // namespace

IInsurancePanelOwner::~IInsurancePanelOwner() = default;

// The owner must not be null: skinNode, oddsFor and sendDecision use it without a test, and
// createInstance turns a null owner away before it gets here.
IInsuranceMiniPanel::IInsuranceMiniPanel(IInsurancePanelOwner* owner, const Poker::CInsuranceOffer& offer)
    : m_owner(owner), m_clock(offer)
{
}

IInsuranceMiniPanel::~IInsuranceMiniPanel() = default;

// Returns null for a null owner or an unknown window kind, before anything is allocated. The new
// panel is not kept here; the caller receives the only pointer this function has.
IInsuranceMiniPanel* IInsuranceMiniPanel::createInstance(IInsurancePanelOwner* owner,
                                                         const Poker::CInsuranceOffer& offer,
                                                         const CInsuranceSelection& selection)
{
    if (owner == nullptr)
        return nullptr;
    IInsuranceMiniPanel* made = nullptr;
    switch (owner->insuranceWindowKind())
    {
        case 0: made = new CInsuranceMiniPanelImpl<Poker::gui::CWidgetPokerPanel>(owner, offer); break;
        case 1: made = new CInsuranceMiniPanelImpl<Poker::gui::CQuickPokerPanel>(owner, offer); break;
        default: return nullptr;
    }
    // The selection has to be in place before set-up and start: the buy button's text shows its
    // amounts, and startInsurance chooses between select and buy by whether it is empty.
    made->setSelection(selection);
    return made;
}

// Builds names such as "/insurance_full_panel_vertical_xphone". The vertical node is optional and
// is looked up with the phone suffix included, so a phone skin without that exact node gets
// "/insurance_full_panel_xphone". The fallback name is returned without a check that it exists.
CStringUtf8 IInsuranceMiniPanel::nodeName(Poker::gui::CResLoader& loader, const char* kind, std::int32_t orientation,
                                          bool phone)
{
    const CStringUtf8 base = CStringUtf8("/insurance_") + kind + "_panel";
    const CStringUtf8 suffix = phone ? CStringUtf8("_xphone") : CStringUtf8();
    if (orientation == 1 && loader.hasNode(base + "_vertical" + suffix))
        return base + "_vertical" + suffix;
    return base + suffix;
}

// panelKind() is virtual, so the same set-up code reads the full panel's node when the full panel
// runs it. Without a game data helper the layout counts as not a phone.
CStringUtf8 IInsuranceMiniPanel::skinNode()
{
    const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    return nodeName(m_owner->tableResLoader(), panelKind(), m_owner->tableLayoutOrientation(),
                    helper != nullptr && helper->isPhoneLayout());
}

// Only creates the control objects for the back end. Which of them get skin properties is decided
// later, in set-up, so code that touches a control's window asks isValid first.
void IInsuranceMiniPanel::createControls(std::int32_t kind)
{
    for (auto& label : m_statics) label.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    for (auto& button : m_buttons) button.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
}

Poker::gui::CGameDataHelperBase* IInsuranceMiniPanel::gameDataHelper() const
{
    return m_owner != nullptr ? m_owner->gameDataHelper() : nullptr;
}

// Gives -1.0 when the table or the data model is not available. Callers must expect it: the odds
// label prints it as it is, and clickButton passes it to isSendablePremium before sending an
// amount.
double IInsuranceMiniPanel::oddsFor(std::int32_t outsCount) const
{
    const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    Poker::cdm::CClientDataModel* model = m_owner->insuranceDataModel();
    if (helper == nullptr || model == nullptr)
        return -1.0;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    return insuranceOddsFor(model->miniConfig(), table.m_gameType, outsCount,
                            (table.m_flags & kAllInOrFoldTable) != 0);
}

bool IInsuranceMiniPanel::isAutoMandatory() const
{
    const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    Poker::cdm::CClientDataModel* model = m_owner->insuranceDataModel();
    if (helper == nullptr || model == nullptr)
        return false;
    // The limit on used outs depends on how many seats are in the game now, so the answer can
    // change between calls as the game state changes.
    const std::size_t players = helper->clientGameState().numSeatsInGame();
    // The namespace is spelled out because the member function of the same name would otherwise
    // hide the free one.
    return Poker::forms::isAutoMandatory(offer(),
                                         maxUsedOutsFor(model->miniConfig(), static_cast<std::uint32_t>(players)));
}

// Works on all the outs of the offer, not on the player's selection. The button text and the click
// both call it, so the amount shown and the amount sent follow the same calculation.
std::int64_t IInsuranceMiniPanel::maxButtonAmount() const
{
    const double odds = oddsFor(static_cast<std::int32_t>(offer().m_outs.size()));
    return Poker::forms::maxButtonAmount(offer(), odds, isAutoMandatory());
}

CStringUtf8 IInsuranceMiniPanel::money(std::int64_t amount) const
{
    const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    // Without a helper the amount is still formatted, with 'P' as the money type.
    const std::int32_t moneyType = helper != nullptr ? helper->tableInfo().m_moneyType : 'P';
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

// False for a control without a window as well as for a window that is no longer valid. Skins may
// leave controls out and non-favourites get no buttons, so this is the normal guard, not an error
// check.
bool IInsuranceMiniPanel::isValid(StaticIndex index) const
{
    Poker::scl::IWindow* window = miniPanelWindowOf(m_statics[index].get());
    return window != nullptr && window->isValid();
}

bool IInsuranceMiniPanel::isValid(ButtonIndex index) const
{
    Poker::scl::IWindow* window = miniPanelWindowOf(m_buttons[index].get());
    return window != nullptr && window->isValid();
}

void* IInsuranceMiniPanel::requester()
{
    // The cast to the sink base comes before the conversion to void*. With several base classes
    // the address of that part can differ from the address of the dialog, so sending and comparing
    // must both use this function.
    return static_cast<Poker::cc::IQueuedNotificationSink*>(&dialog());
}

void IInsuranceMiniPanel::setupInsuranceControls()
{
    Poker::gui::IPokerDialog& form = dialog();
    Poker::gui::CResLoader& loader = form.getResLoader();
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&form);
    const CStringUtf8 node = skinNode();
    const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    // Only the seat the offer names as favourite gets buttons. Without a helper nobody counts as
    // the favourite.
    const bool isFav = helper != nullptr && offer().m_favSeatIdx == helper->clientGameState().clientIdx;
    const bool autoMandatory = isAutoMandatory();
    const std::int32_t outs = static_cast<std::int32_t>(offer().m_outs.size());
    const double odds = oddsFor(outs);
    const std::uint32_t timeout = offer().m_timeout;
    // The timeout is unsigned; a value such as 3000000000 is capped at 2147483647 instead of
    // turning negative in the conversion.
    const std::int32_t timeoutSeconds =
        static_cast<std::int32_t>(std::min<std::uint32_t>(timeout, std::numeric_limits<std::int32_t>::max()));

    // Called only for labels that pass the skin checks below, so texts for absent labels are never
    // looked up.
    auto text = [&](StaticIndex index) -> CStringUtf8 {
        switch (index)
        {
            case StPot: return form.getStringWithArg(CStringUtf8("dlg.insurance.lbl-pot"), money(offer().m_pot));
            case StInvestment:
                return form.getStringWithArg(CStringUtf8("dlg.insurance.lbl-investment"), money(offer().m_bet));
            case StOuts: return form.getStringWithArg(CStringUtf8("dlg.insurance.lbl-outs"), CStringUtf8::fromInt32(outs));
            case StOdds:
            {
                char buffer[64];
                // One decimal, so 3.26 reads "3.3". Odds that are infinite or not a number are
                // shown as -1.0, the same value oddsFor gives when it has no data.
                std::snprintf(buffer, sizeof buffer, "%.1f", std::isfinite(odds) ? odds : -1.0);
                return form.getStringWithArg(CStringUtf8("dlg.insurance.lbl-odds"), CStringUtf8(buffer));
            }
            case StTap: return form.getString(CStringUtf8("dlg.insurance.lbl-tap"));
            case StTimeout:
                return form.getStringWithArgs(CStringUtf8("dlg.insurance.lbl-timeout"),
                                              Poker::utils::formatDuration(timeoutSeconds, form),
                                              CStringUtf8::fromInt32(timeoutSeconds));
            case StTimeoutCap:
                // The caption string is optional, unlike the others: when the language has none,
                // the label is set up with an empty text.
                return form.hasString(CStringUtf8("dlg.insurance.lbl-timeout-cap"))
                           ? form.getString(CStringUtf8("dlg.insurance.lbl-timeout-cap"))
                           : CStringUtf8();
            case StPass: return form.getString(CStringUtf8("dlg.insurance.lbl-pass"));
            case StSelect: return form.getString(CStringUtf8("dlg.insurance.lbl-select"));
            case StSecure: return form.getString(CStringUtf8("dlg.insurance.lbl-secure"));
            case StMax: return form.getString(CStringUtf8("dlg.insurance.lbl-max"));
            case StBuy: return form.getString(CStringUtf8("dlg.insurance.lbl-buy"));
            default: return CStringUtf8();
        }
    };
    for (const MiniPanelNamedStatic& named : kMiniPanelStaticNames)
    {
        // The time-bank label is the product's.
        if (named.index == StProlongTime)
            continue;
        Poker::scl::IStatic* label = m_statics[named.index].get();
        if (label == nullptr || !form.controlHasSkinNode(CStringUtf8("/") + named.name, miniPanelWindowOf(label)))
            continue;
        // In the auto-mandatory case the countdown label and its caption are passed over, so no
        // skin properties are applied to them here.
        if (autoMandatory && (named.index == StTimeout || named.index == StTimeoutCap))
            continue;
        loader.applyStaticProperties(window, -1, node + "/" + named.name, 0, text(named.index), *label);
        // The tap label is clickable: onStaticClick treats it as the select button.
        if (named.index == StTap)
            label->setEvents(this);
    }

    auto buttonText = [&](ButtonIndex index) -> CStringUtf8 {
        switch (index)
        {
            case BtnPass: return form.getString(CStringUtf8("dlg.insurance.btn-pass"));
            // The select button stands for "nothing chosen yet", hence the fixed zero;
            // startInsurance shows buy in its place once there is a selection.
            case BtnSelect: return form.getStringWithArg(CStringUtf8("dlg.insurance.btn-select"), money(0));
            case BtnBuy:
                // The button shows one total, while sendDecision sends the parts separately: a
                // premium of 500 with a sub-insurance of 20 reads as 520.
                return form.getStringWithArg(CStringUtf8("dlg.insurance.btn-buy"),
                                             money(m_selection.insuranceAmount + m_selection.subAmount));
            case BtnSecure:
                // Normally the premium that covers the bet. In the auto-mandatory case it shows
                // the maximum button's amount, and the button is disabled below.
                return form.getStringWithArg(CStringUtf8("dlg.insurance.btn-secure"),
                                             money(autoMandatory ? maxButtonAmount() : offer().betCoverAmount(odds)));
            case BtnMax: return form.getStringWithArg(CStringUtf8("dlg.insurance.btn-max"), money(maxButtonAmount()));
            default: return CStringUtf8();
        }
    };
    for (const MiniPanelNamedButton& named : kMiniPanelButtonNames)
    {
        // This button's text needs the product's duration and price, so setupTimeBankProduct sets
        // it up.
        if (named.index == BtnProlongTime)
            continue;
        Poker::scl::IButton* button = m_buttons[named.index].get();
        // Nobody but the favourite acts: the others' buttons stay without a window.
        if (button == nullptr || !isFav || !form.controlHasSkinNode(CStringUtf8("/") + named.name, miniPanelWindowOf(button)))
            continue;
        loader.applyButtonProperties(window, named.id, node + "/" + named.name, kMiniPanelButtonFlags,
                                     buttonText(named.index), *button, CStringUtf8(), true);
        // Has to follow applyButtonProperties, since it works on the button's window.
        if (named.index == BtnSecure)
            miniPanelWindowOf(button)->setEnabled(!autoMandatory);
    }

    // The bar comes last: it looks for a valid pass button or timeout label to draw on, and those
    // are set up by the loops above.
    setupTimeBankProduct(node, isFav);
    setupTimeBar(node);
}

void IInsuranceMiniPanel::setupTimeBankProduct(const CStringUtf8& node, bool isFav)
{
    Poker::gui::IPokerDialog& form = dialog();
    Poker::gui::CResLoader& loader = form.getResLoader();
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&form);
    // A failure in here, such as a price that is no number, is logged and goes no further, so the
    // panel still gets its time bar.
    try
    {
        // Set-up may run again; the product of an earlier run must not outlive a failure or an
        // empty list in this one.
        m_timeBankProduct.reset();
        const Poker::cc::CClubPurchasingProducts products = m_owner->clubProductsOf(CStringUtf8("I"));
        // Only the first product of the list is offered.
        if (!products.empty())
            m_timeBankProduct = products.front();
        if (m_timeBankProduct != nullptr)
        {
            const std::int32_t duration = m_timeBankProduct->time;
            // Parsed before any control is touched: a bad price throws here, and the button is not
            // given a text with a wrong amount.
            const std::int64_t price = decimal64(m_timeBankProduct->price);
            Poker::scl::IButton* button = m_buttons[BtnProlongTime].get();
            if (isFav && button != nullptr && form.controlHasSkinNode("/btn-prolong-time", miniPanelWindowOf(button)))
                loader.applyButtonProperties(
                    window, kProlongTime, node + "/btn-prolong-time", kMiniPanelButtonFlags,
                    form.getStringWithArgs(CStringUtf8("dlg.insurance.btn-prolong-time"),
                                           Poker::utils::formatDuration(duration, form), money(price)),
                    *button, CStringUtf8(), true);
            Poker::scl::IStatic* label = m_statics[StProlongTime].get();
            if (isFav && label != nullptr && form.controlHasSkinNode("/st-prolong-time", miniPanelWindowOf(label)))
            {
                loader.applyStaticProperties(window, -1, node + "/st-prolong-time", 0,
                                             form.getStringWithArg(CStringUtf8("dlg.insurance.lbl-prolong-time"),
                                                                   Poker::utils::formatDuration(duration, form)),
                                             *label);
                label->setEvents(this);
            }
        }
    }
    catch (const std::exception& error)
    {
        const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
        warn("LoadSkin tableId=" + std::to_string(helper != nullptr ? helper->tableInfo().m_id : 0) +
             ", error=" + error.what());
    }
    // Only a product the favourite can buy with the button is held.
    if (!isValid(BtnProlongTime))
        m_timeBankProduct.reset();
}

void IInsuranceMiniPanel::setupTimeBar(const CStringUtf8& node)
{
    // Cleared first because several paths below return early. With no bar, drawTimeBar does
    // nothing, so a skin without bar properties needs no special handling elsewhere.
    m_timeBar.reset();
    m_timeBarHostWindow = nullptr;
    m_timeBarHostImages = nullptr;
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    const CStringUtf8 props = node + "/timeoutbar-props";
    if (!loader.hasNode(props))
        return;
    CStringUtf8 type;
    // A missing type leaves the text empty; that, like any type other than "bar" and "round",
    // means no bar.
    loader.tryGetAttribute(props, CStringUtf8("type"), type);
    if (type == "bar")
    {
        m_timeBar = std::make_shared<Poker::gui::CTimeBar>();
    }
    else if (type == "round")
    {
        double range = 0.0;
        double angleStart = 0.0;
        double angleProgress = 0.0;
        // A number the skin gets wrong leaves the panel without its bar, not without its set-up.
        if (!skinReal(loader, props, "range", range) || !skinReal(loader, props, "angleStart", angleStart) ||
            !skinReal(loader, props, "angleProgress", angleProgress))
        {
            warn("LoadSkin " + std::string(props.c_str()) + ": a time bar number is no number");
            return;
        }
        m_timeBar = std::make_shared<Poker::gui::CRoundedTimeBar>(range, angleStart, angleProgress);
    }
    if (m_timeBar == nullptr)
        return;

    CStringUtf8 barNode;
    // The pass button is preferred and the timeout label is the fallback. Players other than the
    // favourite have no pass button set up, so for them only the label can carry the bar.
    if (isValid(BtnPass) && loader.hasNode(node + "/btn-pass/timeoutbar"))
    {
        // Both pointers refer to the same control, one for its window and one for its images. They
        // are borrowed from the panel's own controls and must not outlive them.
        m_timeBarHostWindow = miniPanelWindowOf(m_buttons[BtnPass].get());
        m_timeBarHostImages = m_buttons[BtnPass].get();
        barNode = node + "/btn-pass/timeoutbar";
    }
    else if (isValid(StTimeout) && loader.hasNode(node + "/st-timeout/timeoutbar"))
    {
        m_timeBarHostWindow = miniPanelWindowOf(m_statics[StTimeout].get());
        m_timeBarHostImages = m_statics[StTimeout].get();
        barNode = node + "/st-timeout/timeoutbar";
    }
    if (m_timeBarHostImages == nullptr)
        return;
    Poker::scl::CImage barImage;
    // The picture is the node's "img" child, or the node itself read as an image element.
    const bool loaded = loader.hasNode(barNode + "/img") ? loader.loadImage(barNode, barImage)
                                                         : loader.loadImageFromNode(loader.findNode(barNode), barImage);
    if (loaded)
        m_timeBar->barImages.load(barImage, 1, 1);
    // Must be read before the first drawTimeBar, which replaces the host's image with the rendered
    // bar. Taken later, the background would already contain a bar.
    if (!m_timeBarHostImages->images().isEmpty())
        m_timeBar->background = m_timeBarHostImages->images().at(0, 0);
    // Multiplied in 64 bits and then capped: 3000000 seconds are 3000000000 ms, too many for 32
    // bits, and become 2147483647.
    const std::int64_t totalMs = static_cast<std::int64_t>(offer().m_timeout) * 1000;
    m_timeBar->totalMs = static_cast<std::int32_t>(std::min<std::int64_t>(totalMs, std::numeric_limits<std::int32_t>::max()));
    // Draws the full bar at once, so the panel doesn't wait for the first timer tick to show it.
    drawTimeBar(m_timeBar->totalMs);
}

void IInsuranceMiniPanel::drawTimeBar(std::int32_t remainingMs)
{
    if (m_timeBar == nullptr)
        return;
    m_timeBar->remainingMs = remainingMs;
    Poker::scl::CImageWithPoint picture;
    Poker::scl::CGraphicsText text;
    Poker::scl::CImageWithPoint textImage;
    m_timeBar->render(dialog(), picture, text, textImage);
    // The host can be missing if the skin names no place for the bar, and its window can have
    // become invalid since set-up.
    if (m_timeBarHostImages == nullptr || m_timeBarHostWindow == nullptr || !m_timeBarHostWindow->isValid())
        return;
    m_timeBarHostImages->images().load(picture, 1, 1);
    // A label must be told to show the new picture; for a button the cast gives null and the step
    // is skipped.
    if (auto* label = dynamic_cast<Poker::scl::IStatic*>(m_timeBarHostImages))
        label->setImage(0, 0);
    m_timeBarHostWindow->update();
}

void IInsuranceMiniPanel::startInsurance()
{
    if (auto* window = dynamic_cast<Poker::scl::IWindow*>(&dialog()))
        window->setTimer(kTimerId, kTimerMs, true);
    // Select and buy take turns in the same role: select while nothing is chosen, buy once a
    // selection has come back from the full panel.
    const bool empty = m_selection.empty();
    // Swapped only when both exist. A skin with just one of them keeps it as set up, so the player
    // isn't left with neither.
    if (isValid(BtnSelect) && isValid(BtnBuy))
    {
        miniPanelWindowOf(m_buttons[BtnSelect].get())->setVisible(empty);
        miniPanelWindowOf(m_buttons[BtnBuy].get())->setVisible(!empty);
    }
    if (isValid(StSelect) && isValid(StBuy))
    {
        miniPanelWindowOf(m_statics[StSelect].get())->setVisible(empty);
        miniPanelWindowOf(m_statics[StBuy].get())->setVisible(!empty);
    }
}

// Runs on the timer started in startInsurance. It reads the clock afresh instead of counting
// ticks, so late or lost ticks don't add up to an error.
void IInsuranceMiniPanel::onOfferTimer()
{
    double remaining = m_clock.remainingSeconds();
    // Clamped while still a double, because converting an out-of-range double to an integer is
    // undefined. 12.345 seconds become 12345 ms, and a negative rest becomes 0.
    const double ms = std::clamp(remaining * 1000.0, 0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    drawTimeBar(static_cast<std::int32_t>(ms));
    // The bar has already been drawn at zero when the timer stops, and the label below gets its
    // last text in this same call.
    if (remaining <= 0.0)
    {
        if (auto* window = dynamic_cast<Poker::scl::IWindow*>(&dialog()))
            window->killTimer(kTimerId);
        remaining = 0.0;
    }
    if (isValid(StTimeout))
    {
        // Whole seconds, rounded down: 4.9 seconds left are shown as 4.
        const std::int32_t seconds = static_cast<std::int32_t>(std::min(remaining, 2147483647.0));
        miniPanelWindowOf(m_statics[StTimeout].get())
            ->setText(dialog().getStringWithArgs(CStringUtf8("dlg.insurance.lbl-timeout"),
                                                 Poker::utils::formatDuration(seconds, dialog()),
                                                 CStringUtf8::fromInt32(seconds)));
    }
}

void IInsuranceMiniPanel::updateTimeout(std::uint32_t seconds)
{
    // The clock is what later ticks read; the label is refreshed here as well, so the new time
    // shows without waiting for a tick.
    m_clock.updateTimeout(seconds);
    const std::int32_t shown =
        static_cast<std::int32_t>(std::min<std::uint32_t>(seconds, std::numeric_limits<std::int32_t>::max()));
    if (isValid(StTimeout))
        miniPanelWindowOf(m_statics[StTimeout].get())
            ->setText(dialog().getStringWithArg(CStringUtf8("dlg.insurance.lbl-timeout"),
                                                Poker::utils::formatDuration(shown, dialog())));
    // Undoes the disabling done by the prolong click: once a new timeout has arrived, more time
    // can be requested again.
    if (isValid(BtnProlongTime))
        miniPanelWindowOf(m_buttons[BtnProlongTime].get())->setEnabled(true);
}

// Sends nothing when the model or the table data is missing. It leaves the panel open: hiding
// waits for a successful reply in handleInsuranceNotification.
void IInsuranceMiniPanel::sendDecision(std::int64_t amount, std::int64_t subAmount, const std::vector<std::int32_t>& outs)
{
    Poker::cdm::CClientDataModel* model = m_owner->insuranceDataModel();
    const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    if (model == nullptr || helper == nullptr)
        return;
    model->requestInsuranceDecision(helper->tableInfo().m_id, offer().m_potIdx, amount, subAmount, wireOuts(outs),
                                    requester());
}

void IInsuranceMiniPanel::onClick(Poker::scl::IButton* button)
{
    Poker::scl::IWindow* window = miniPanelWindowOf(button);
    if (window == nullptr)
        return;
    // clickButton is virtual: in the full panel it tries that panel's own ids first and passes the
    // rest back to this class.
    clickButton(window->controlId());
}

void IInsuranceMiniPanel::clickButton(std::int32_t id)
{
    // Odds for all the outs of the offer. Secure and max use them with the complete list of outs,
    // whatever the selection holds.
    const double odds = oddsFor(static_cast<std::int32_t>(offer().m_outs.size()));
    switch (id)
    {
        // Passing is a decision like any other, with both amounts zero.
        case kPass: sendDecision(0, 0, offer().m_outs); break;
        case kSelect:
        {
            // Both arguments are local copies, so the owner doesn't work on this panel's members
            // while it opens the full panel. This panel is hidden only after that call returns.
            const CInsuranceSelection selection = m_selection;
            const Poker::CInsuranceOffer remaining = offerWithRemainingTime();
            m_owner->showInsuranceOffer(remaining, true, selection);
            panel().hidePanel(1);
            break;
        }
        case kSecure:
        {
            const std::int64_t amount = offer().betCoverAmount(odds);
            // Without odds a decision of 0 would pass: nothing is sent.
            if (isSendablePremium(odds, amount))
                sendDecision(amount, 0, offer().m_outs);
            break;
        }
        case kMax:
        {
            const std::int64_t amount = maxButtonAmount();
            if (isSendablePremium(odds, amount))
                sendDecision(amount, 0, offer().m_outs);
            break;
        }
        case kProlongTime:
        {
            Poker::cdm::CClientDataModel* model = m_owner->insuranceDataModel();
            const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
            // The product is held only if its button was set up, so for players without the button
            // this case ends here.
            if (m_timeBankProduct == nullptr || model == nullptr || helper == nullptr)
                break;
            model->requestActivateInsuranceTimeBank(helper->tableInfo().m_id, m_timeBankProduct->id,
                                                    m_timeBankProduct->time, requester());
            // Disabled until the reply or a new timeout arrives, so that repeated clicks don't
            // request the same extension several times.
            if (isValid(BtnProlongTime))
                miniPanelWindowOf(m_buttons[BtnProlongTime].get())->setEnabled(false);
            break;
        }
        // Unlike secure and max, this sends the outs and amounts chosen in the full panel.
        case kBuy: sendDecision(m_selection.insuranceAmount, m_selection.subAmount, m_selection.outs); break;
        default: break;
    }
}

// A label acts only while its button is valid. Players who got no buttons therefore can't trigger
// the action through the label either.
void IInsuranceMiniPanel::onStaticClick(Poker::scl::IStatic* label)
{
    if (label == nullptr)
        return;
    if (label == m_statics[StTap].get() && isValid(BtnSelect))
        clickButton(kSelect);
    else if (label == m_statics[StProlongTime].get() && isValid(BtnProlongTime))
        clickButton(kProlongTime);
}

void IInsuranceMiniPanel::handleInsuranceNotification(const Poker::cdm::CNotification& notification)
{
    const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    if (helper == nullptr)
        return;
    // Replies to other senders' requests carry another requester and are not handled in this
    // branch.
    if (notification.type() == kRequestReply && notification.requester() == requester())
    {
        const Poker::CMessage* request = notification.request();
        const Poker::CMessage* reply = notification.message();
        if (request == nullptr)
            return;
        const std::uint32_t type = request->descriptor().type();
        // Only a result with code 0 closes the panel; after a refusal or a missing reply it stays
        // open and the player can decide again. The reply's type is tested before resultCode is
        // read from it. A reply to the time bank request re-enables the button whatever its
        // result.
        if (type == kInsuranceDecision && reply != nullptr && reply->descriptor().type() == kResult &&
            reply->valueHolder<int>("resultCode").value() == 0)
            panel().hidePanel(1);
        else if (type == kActivateInsuranceTimeBank && isValid(BtnProlongTime))
            miniPanelWindowOf(m_buttons[BtnProlongTime].get())->setEnabled(true);
        return;
    }
    if (notification.type() == kGameStateChanged && notification.objectId() == helper->tableInfo().m_id)
    {
        Poker::scl::IWindow* window = panel().panelWindow();
        // A panel that has no window or is already hidden needs no closing, so the game state
        // isn't loaded for it.
        if (window == nullptr || window->isHidden())
            return;
        std::shared_ptr<Poker::CClientGameStateBase> state;
        // Closes the panel once the table is no longer in the insurance pause, even if this player
        // never answered. If the state can't be loaded, the panel stays as it is.
        if (helper->loadGameState(state) && state != nullptr && state->tablePauseType != kMiniPanelInsurancePause)
            panel().hidePanel(0);
    }
}

}  // namespace Poker::forms
