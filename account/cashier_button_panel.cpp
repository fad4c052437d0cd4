/*
 * Runs a lobby corner block that switches between a collapsed and an expanded set of controls,
 * with m_expanded deciding which is shown. Both sets are created together, so switching only shows
 * one and hides the other. Player notifications move the state with the login and refresh the
 * balance text; once the player has switched by hand, a login no longer expands it. Clicks are
 * mapped to ids and go through one handler, which asks for a login first if needed and then
 * repeats the click.
 */
#include "account/cashier_button_panel.h"

#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/player_state.h"
#include "gui/res_loader.h"
#include "lobby/dialogs/lobby_dialog_windows.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The buttons' look: the skin's pictures with the caption drawn over them; 64 creates hidden.
constexpr std::uint32_t kCashierButtonPanelButtonFlags = 11;
constexpr std::uint32_t kHidden = 64;
constexpr std::int32_t kCashierPage = 0;

// Gives null when there are no services or they are not a CAppManager, so the caller must test the
// result.
Poker::cc::CAppManager* cashierButtonPanelApplication()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// Skips a control without a window, so toggleExpanded can also run before setupControls, which
// then creates the controls to match m_expanded.
void showControl(Poker::scl::IWindow& window, bool show)
{
    if (window.isValid())
        window.showWindow(show);
}

}  // namespace

CCashierButtonPanel::CCashierButtonPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                         Poker::gui::CPokerDialogsHolder* holder)
    : CWidgetPokerPanel(model, pump, holder, true),
      m_cashierButtonExpanded(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_cashierButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_balanceBackgroundExpanded(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_balanceBackground(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_balanceLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_expandButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_collapseButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
}

// The members are destroyed after this body but before the base class destructor runs, so leaving
// the window to the base would be too late.
CCashierButtonPanel::~CCashierButtonPanel()
{
    // The window goes first: its controls still point into the members.
    if (isValid())
        destroyWindow();
}

void CCashierButtonPanel::setupControls()
{
    CWidgetPokerPanel::setupControls();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    const CStringUtf8 cashierText = getString("dlg.mainlobby.btn-cashier");
    // A button of the set not shown now is still created, only hidden: its flags are 11 | 64 = 75.
    const auto button = [&](std::int32_t id, const char* name, bool shown, const CStringUtf8& text,
                            Poker::scl::CWidgetButton& control) {
        loader.applyButtonProperties(this, id, node + name, shown ? kCashierButtonPanelButtonFlags : kCashierButtonPanelButtonFlags | kHidden, text, control,
                                     CStringUtf8(), true);
    };
    const auto label = [&](const char* name, bool shown, Poker::scl::CWidgetStatic& control) {
        loader.applyStaticProperties(this, -1, node + name, shown ? 0 : kHidden, CStringUtf8(), control);
    };
    // Every node must be in the skin: a missing one throws from here.
    button(kCashierExpandedId, "/btn-cashier-ex", m_expanded, cashierText, *m_cashierButtonExpanded);
    button(kCashierId, "/btn-cashier", !m_expanded, cashierText, *m_cashierButton);
    label("/balance-bg-ex", m_expanded, *m_balanceBackgroundExpanded);
    label("/balance-bg", !m_expanded, *m_balanceBackground);
    label("/lbl-balance", m_expanded, *m_balanceLabel);
    button(kCollapseId, "/btn-collapse", m_expanded, CStringUtf8(), *m_collapseButton);
    button(kExpandId, "/btn-expand", !m_expanded, CStringUtf8(), *m_expandButton);
}

void CCashierButtonPanel::initDialog()
{
    CWidgetPokerPanel::initDialog();
    if (!isValid())
        return;
    zad::base::callGuarded("CCashierButtonPanel::initDialog", [&] {
        // The lobby makes the corner anew when its skin or language changes: a player logged in
        // by then sees the balance as after the login.
        Poker::cdm::CClientDataModel* model = sink().dataModel();
        // The test on m_expanded is needed because toggleExpanded flips the state: without it an
        // already expanded panel would collapse here.
        if (model != nullptr && model->loginState().isLoggedIn() && !m_expanded)
            toggleExpanded();
        updateBalance();
        updateCaption();
    });
}

// Without a data model the cashier buttons are disabled, just as they are before the configuration
// has come.
void CCashierButtonPanel::updateCaption()
{
    CWidgetPokerPanel::updateCaption();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const bool configured = model != nullptr && model->loginState().isConfigured();
    for (Poker::scl::CWidgetButton* button : {m_cashierButton.get(), m_cashierButtonExpanded.get()})
        if (button->isValid())
            button->setEnabled(configured);
}

// While logged out the label still gets its text pattern, filled with an empty amount, so the last
// player's balance does not stay on show.
void CCashierButtonPanel::updateBalance()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    CStringUtf8 amount;
    if (model != nullptr && model->loginState().isLoggedIn())
        amount = Poker::utils::formatAmountInCurrentCurrency(model->playerState().getBalance('R'), 'R', true, true, false);
    if (m_balanceLabel->isValid())
        m_balanceLabel->setText(zad::base::strFormat(getString("dlg.cashier.button.panel.balance"), amount));
}

// Flips the state first and derives the visibility of both sets from it, so they stay opposite.
// m_toggledByPlayer is left alone, which keeps automatic switches apart from the player's own.
void CCashierButtonPanel::toggleExpanded()
{
    m_expanded = !m_expanded;
    for (Poker::scl::IWindow* window : std::initializer_list<Poker::scl::IWindow*>{
             m_cashierButtonExpanded.get(), m_balanceBackgroundExpanded.get(), m_balanceLabel.get(), m_collapseButton.get()})
        showControl(*window, m_expanded);
    for (Poker::scl::IWindow* window :
         std::initializer_list<Poker::scl::IWindow*>{m_cashierButton.get(), m_balanceBackground.get(), m_expandButton.get()})
        showControl(*window, !m_expanded);
}

void CCashierButtonPanel::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (!isValid())
        return;
    zad::base::callGuarded("CCashierButtonPanel::handleNotification", [&] {
        if (notification.type() == Poker::cdm::NTPlayerChanged)
        {
            Poker::cdm::CClientDataModel* model = sink().dataModel();
            // Logged in and collapsed, the panel expands unless m_toggledByPlayer is set; logged
            // out and expanded, it collapses either way. When login and m_expanded already agree,
            // only the balance is renewed. The mark is never cleared, so one switch by hand stops
            // expansion by this handler for the life of the panel.
            const bool loggedIn = model != nullptr && model->loginState().isLoggedIn();
            // A logout always collapses; a login expands only a panel the player never switched.
            if (loggedIn != m_expanded && !(loggedIn && m_toggledByPlayer))
                toggleExpanded();
            updateBalance();
        }
        else if (notification.type() == Poker::cdm::NTPlayerDetails)
        {
            updateBalance();
        }
    });
    // The base gets the notification last, and only if the window still exists after the steps
    // above.
    if (isValid())
        CWidgetPokerPanel::handleNotification(notification);
}

void CCashierButtonPanel::onClick(Poker::scl::IButton* button)
{
    const std::int32_t id = button == m_cashierButton.get()           ? kCashierId
                            : button == m_cashierButtonExpanded.get() ? kCashierExpandedId
                            : button == m_expandButton.get()          ? kExpandId
                            : button == m_collapseButton.get()        ? kCollapseId
                                                                      : 0;
    if (id != 0)
        zad::base::callGuarded("CCashierButtonPanel::onClick", [&] { click(id); });
}

void CCashierButtonPanel::click(std::int32_t id)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr || !model->loginState().isLoggedIn())
    {
        Poker::cc::CAppManager* app = cashierButtonPanelApplication();
        if (app == nullptr)
            return;
        // The login dialog may run a loop of its own, in which the panel may have closed.
        const bool started = app->requestLogin(this);
        // isAlive is given just the pointer and must come before isValid, which needs a living
        // object. The id is captured by value because the action can outlive this call. The
        // repeated click tests the login again, so it may ask once more.
        if (started && Poker::gui::IPokerDialog::isAlive(this) && isValid())
            setPendingAction([this, id] { click(id); });
        return;
    }
    if (id == kCashierId || id == kCashierExpandedId)
    {
        // The opener shows the single cashier (made on first use, kept on its page) in front.
        if (ICashierDialogOpener* opener = cashierDialogOpener())
            opener->openCashier(kCashierPage, CStringUtf8());
        return;
    }
    // Reached only by expand and collapse with a player logged in, so a click that ends in a
    // refused login leaves the mark unset.
    m_toggledByPlayer = true;
    toggleExpanded();
}

}  // namespace Poker::forms
