/*
 * Tells a player what the others at the table decide about insurance, one line of text per player,
 * with a bar that counts down an insurance pause. Data flows one way: insuranceStatusView turns a
 * game state into a plain view without touching any control, and updateInsuranceStatus applies
 * that view to the panel, first visibility, then countdown, then text. The panel's controls are
 * created for one of two back ends and take their look from the table's skin. Methods that change
 * the text or the bar do nothing while that control is not valid, so an update may arrive before
 * the controls are ready.
 */
#include "table/panels/insurance/insurance_status_panel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/manager/app_manager.h"
#include "gui/skins_manager.h"
#include "protocol/gamestate/client_game_state.h"
#include "table/gamedata/game_data_helper.h"
#include "table/gamedata/game_data_helper_base.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::int32_t kStatusPanelInsurancePause = 'I';
constexpr std::int32_t kHandRunning = 1;

Poker::scl::IWindow* statusPanelWindowOf(Poker::scl::IStatic* label)
{
    return label != nullptr ? label->staticWindow() : nullptr;
}

// The window behind a bar is found at run time; a null bar, or one that is no window, gives null,
// which valid() turns into false.
Poker::scl::IWindow* statusPanelWindowOf(Poker::scl::IProgressBar* bar)
{
    return dynamic_cast<Poker::scl::IWindow*>(bar);
}

bool valid(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// The text key for a seat's insurance state. State 0 and unknown values give null, and
// addNotification then adds no line.
const char* notificationKey(std::uint32_t state)
{
    switch (state)
    {
        case 1: return "dlg.insurance-status.notify-deciding";
        case 2: return "dlg.insurance-status.notify-decided";
        case 3: return "dlg.insurance-status.notify-declined";
        default: return nullptr;
    }
}

}  // namespace

IInsuranceStatusPanel::IInsuranceStatusPanel(Poker::gui::CGameDataHelperBase* gameDataHelper)
    : m_gameDataHelper(gameDataHelper)
{
}

IInsuranceStatusPanel::~IInsuranceStatusPanel() = default;

IInsuranceStatusPanel* IInsuranceStatusPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                                             Poker::cc::INotificationFeed* notificationSource,
                                                             Poker::gui::CPokerDialogsHolder* dialogsHolder,
                                                             Poker::gui::CGameDataHelperBase* gameDataHelper,
                                                             std::int32_t layoutOrientation)
{
    // Nothing here keeps the new panel, so the returned pointer is the caller's only handle on it.
    // An unknown kind returns null before anything is allocated.
    IInsuranceStatusPanel* made = nullptr;
    switch (kind)
    {
        case 0:
        {
            auto* panel = new CInsuranceStatusPanelImpl<Poker::gui::CWidgetPokerPanel>(dataModel, notificationSource,
                                                                                        dialogsHolder, gameDataHelper);
            panel->setLayoutOrientation(layoutOrientation);
            made = panel;
            break;
        }
        case 1:
        {
            auto* panel = new CInsuranceStatusPanelImpl<Poker::gui::CQuickPokerPanel>(dataModel, notificationSource,
                                                                                       dialogsHolder, gameDataHelper);
            panel->setLayoutOrientation(layoutOrientation);
            made = panel;
            break;
        }
        default: return nullptr;
    }
    return made;
}

void IInsuranceStatusPanel::createControls(std::int32_t kind)
{
    m_logo.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_text.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    // The countdown fills from the left.
    m_progress.reset(Poker::scl::IProgressBar::createInstance(kind, 1));
}

// Picks the skins of the table the panel belongs to. The Chinese registry is used only when that
// game is enabled in the application and the table plays it; without a game data helper the id
// stays 0 and the ordinary registry is asked.
Poker::gui::CTableSkinsManager* IInsuranceStatusPanel::tableSkins() const
{
    std::uint32_t tableId = 0;
    bool chinese = false;
    if (m_gameDataHelper != nullptr)
    {
        tableId = m_gameDataHelper->tableInfo().m_id;
        chinese = Poker::cc::CAppManager::chinesePokerEnabled() &&
                  Poker::gui::CGameDataHelper::isChineseGameType(m_gameDataHelper->tableInfo().m_gameType);
    }
    Poker::gui::CClientTableSkinsManager& registry = chinese ? Poker::gui::CClientTableSkinsManager::chineseInstance()
                                                             : Poker::gui::CClientTableSkinsManager::instance();
    // The registry keys a table's manager by the table's id and falls back to the default one.
    return registry.find(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(tableId)));
}

Poker::gui::CResLoader* IInsuranceStatusPanel::tableResLoader() const
{
    Poker::gui::CTableSkinsManager* skins = tableSkins();
    return skins != nullptr ? &skins->getResLoader() : nullptr;
}

CStringBundleHolder* IInsuranceStatusPanel::tableSkinStrings() const
{
    Poker::gui::CTableSkinsManager* skins = tableSkins();
    return skins != nullptr ? &skins->getSkinStrings() : nullptr;
}

// The vertical node is taken only if the skin has it with the same phone suffix. Portrait on a
// phone tries "/insurance_status_panel_vertical_xphone" and otherwise falls back to
// "/insurance_status_panel_xphone", not to the vertical node without the suffix.
CStringUtf8 IInsuranceStatusPanel::skinNode()
{
    const CStringUtf8 base("/insurance_status_panel");
    const bool phone = m_gameDataHelper != nullptr && m_gameDataHelper->isPhoneLayout();
    const CStringUtf8 suffix = phone ? CStringUtf8("_xphone") : CStringUtf8();
    if (m_orientation == 1 && dialog().getResLoader().hasNode(base + "_vertical" + suffix))
        return base + "_vertical" + suffix;
    return base + suffix;
}

bool IInsuranceStatusPanel::isTextValid() const
{
    return valid(statusPanelWindowOf(m_text.get()));
}

bool IInsuranceStatusPanel::isProgressValid() const
{
    return valid(statusPanelWindowOf(m_progress.get()));
}

// Needs the controls from createControls; a missing control, or one without a node in the skin, is
// passed over. The check takes the node's short name, while the loader takes the full path below
// skinNode().
void IInsuranceStatusPanel::setupStatusControls()
{
    Poker::gui::IPokerDialog& form = dialog();
    Poker::gui::CResLoader& loader = form.getResLoader();
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&form);
    const CStringUtf8 node = skinNode();
    if (m_logo && form.controlHasSkinNode("/st-logo", statusPanelWindowOf(m_logo.get())))
        loader.applyStaticProperties(window, -1, node + "/st-logo", 0, CStringUtf8(), *m_logo);
    if (m_text && form.controlHasSkinNode("/st-text", statusPanelWindowOf(m_text.get())))
        loader.applyStaticProperties(window, -1, node + "/st-text", 0, CStringUtf8(), *m_text);
    if (m_progress && form.controlHasSkinNode("/progress-timeout", statusPanelWindowOf(m_progress.get())))
        loader.applyProgressBarProperties(window, -1, node + "/progress-timeout", kProgressFlags, *m_progress);
}

// The lines live in the text control itself: each call reads the text back and appends to it.
// Whoever shows a new set must call clearNotifications first, or the old lines stay above the new
// ones.
void IInsuranceStatusPanel::addNotification(const CStringUtf8& name, std::uint32_t state)
{
    if (!isTextValid())
        return;
    const char* key = notificationKey(state);
    if (key == nullptr)
        return;
    Poker::scl::IWindow* window = statusPanelWindowOf(m_text.get());
    CStringUtf8 text = window->text();
    // The break goes between lines only, so the first one does not start with a blank line.
    if (!text.empty())
        text += "\n";
    text += dialog().getStringWithArg(CStringUtf8(key), name);
    window->setText(text);
}

void IInsuranceStatusPanel::clearNotifications()
{
    if (isTextValid())
        statusPanelWindowOf(m_text.get())->setText(CStringUtf8());
}

// The given seconds are both the bar's maximum and its starting value, so it starts full and loses
// one unit per timer tick. The range is set before the value so that the value lies inside it.
// Calling again during a countdown starts over from the new number.
void IInsuranceStatusPanel::startCountdown(std::int32_t seconds)
{
    if (!isProgressValid())
        return;
    Poker::scl::IWindow* bar = statusPanelWindowOf(m_progress.get());
    m_progress->setMinimum(0);
    m_progress->setMaximum(seconds);
    m_progress->setValue(seconds);
    bar->setVisible(true);
    if (auto* form = dynamic_cast<Poker::scl::IWindow*>(&dialog()))
        form->setTimer(kTimerId, kTimerMs, true);
}

void IInsuranceStatusPanel::stopCountdown()
{
    if (!isProgressValid())
        return;
    statusPanelWindowOf(m_progress.get())->setVisible(false);
    if (auto* form = dynamic_cast<Poker::scl::IWindow*>(&dialog()))
        form->killTimer(kTimerId);
}

// From 2 the ticks give 1, then 0; the tick after that finds 0 and ends the timer. The empty bar
// stays visible until stopCountdown hides it.
void IInsuranceStatusPanel::onCountdownTimer()
{
    if (!isProgressValid())
        return;
    const std::int32_t value = m_progress->value();
    if (value <= 0)
    {
        m_progress->setValue(0);
        if (auto* form = dynamic_cast<Poker::scl::IWindow*>(&dialog()))
            form->killTimer(kTimerId);
        return;
    }
    m_progress->setValue(value - 1);
    statusPanelWindowOf(m_progress.get())->update();
}

// Works out the panel's content from the state alone. With another seat in state 1, a running
// hand, an insurance pause and pausedSec 15, the view is shown with one line and a countdown of
// 15.
CInsuranceStatusView insuranceStatusView(const Poker::CClientGameState& state, std::uint32_t tableFlags)
{
    CInsuranceStatusView view;
    if ((tableFlags & kInsuranceTableFlag) == 0)
        return view;
    for (std::size_t i = 0; i < state.seats.size(); ++i)
    {
        // The client's own seat gets no line. For an observer clientIdx lies outside the seats, so
        // no seat is skipped.
        if (i == state.clientIdx)
            continue;
        const Poker::CClientSeat& seat = state.seats[i];
        if (seat.insuranceState() == 0)
            continue;
        view.lines.push_back({Poker::utils::displayedPlayerName(seat.nk, seat.dn), seat.insuranceState()});
    }
    // Guards the index on the next line. An observer therefore never counts as undecided and sees
    // the panel only during an insurance pause.
    const bool seated = state.clientIdx < state.seats.size();
    const bool clientUndecided = seated && state.seats[state.clientIdx].insuranceState() == 0;
    const bool pause = state.tablePauseType == kStatusPanelInsurancePause;
    const bool running = state.tablePauseType == Poker::CClientGameState::kNoPause && clientUndecided;
    // Outside a pause the panel shows only until the client's own seat has an insurance state;
    // during an insurance pause that state does not matter.
    view.shown = state.tableState == kHandRunning && !view.lines.empty() && (pause || running);
    view.countdown = view.shown && pause;
    // pausedSec is 16 bits on the wire; -1 means no countdown.
    view.seconds = std::max(state.pausedSec, 0);
    return view;
}

void updateInsuranceStatus(IInsuranceStatusPanel& panel, const Poker::CClientGameState& state,
                           std::uint32_t tableFlags)
{
    // At a table without the insurance flag the panel is left untouched, its visibility included.
    if ((tableFlags & kInsuranceTableFlag) == 0)
        return;
    const CInsuranceStatusView view = insuranceStatusView(state, tableFlags);
    if (auto* window = dynamic_cast<Poker::scl::IWindow*>(&panel))
        window->setVisible(view.shown);
    // Each update during a pause restarts the bar at the seconds that state carries, so a full bar
    // stands for the time left at the last update, not for the whole pause.
    if (view.countdown)
        panel.startCountdown(view.seconds);
    else
        panel.stopCountdown();
    // With no lines the view is not shown either, so the old text can stay: the panel is already
    // hidden.
    if (view.lines.empty())
        return;
    // The text is rebuilt from scratch because addNotification appends; a player who went from
    // deciding to decided would otherwise be listed twice.
    panel.clearNotifications();
    for (const CInsuranceStatusView::Line& line : view.lines) panel.addNotification(line.name, line.state);
}

}  // namespace Poker::forms
