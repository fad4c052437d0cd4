// The lobby's button dispatch: what a click on each of its buttons does, the tab rows whose
// choice is stored, the lobby-type tabs and the small actions of the top buttons.
#include "lobby/main_lobby.h"

#include <utility>

#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "gui/poker_panel.h"
#include "lobby/dialogs/lobby_chat_dialog.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/pop_up_button_panel.h"
#include "services/settings.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

zad::base::logging::CLogger g_buttonsLogger("GUI.MainLobby.Buttons");

constexpr const char* kProductName = Poker::cc::CCoreSimpleAppManager::kApplicationName;

// The id ranges the dispatch tests in this order; an id in a range is handled by it alone.
enum class ButtonRange
{
    WebButton,
    GameType,
    MoneyType,
    PotType,
    ScheduledType,
    SitAndGoType,
    SpecialTournType,
    Stakes,
    GroupActivity,
    LobbyType,
    PrivateType,
    // Has no row in kRanges: it is what rangeOf answers for an id outside the table, and it sends
    // onClick on to its switch over single ids.
    None,
};

// Both bounds belong to the range, so a range of one id has first equal to last.
struct CRange
{
    std::int32_t first;
    std::int32_t last;
    ButtonRange range;
};

// The ranges don't overlap, so their order doesn't change the answer; a new row must keep that, or
// the earlier row takes the shared ids. Some ranges touch: 11994 is still GroupActivity and 11995
// already MoneyType. Others end right beside ids that onClick handles singly, such as 10957 and
// 10963 around Stakes (10958 to 10962), so widening a range can swallow such a button.
constexpr CRange kRanges[] = {
    {12851, 12861, ButtonRange::WebButton},     {10823, 10901, ButtonRange::GameType},
    {11995, 11996, ButtonRange::MoneyType},     {10929, 10932, ButtonRange::PotType},
    {10067, 10079, ButtonRange::ScheduledType}, {10972, 10977, ButtonRange::SitAndGoType},
    {10978, 10980, ButtonRange::SpecialTournType}, {10958, 10962, ButtonRange::Stakes},
    {11990, 11994, ButtonRange::GroupActivity}, {11998, 12003, ButtonRange::LobbyType},
    {12901, 12903, ButtonRange::PrivateType},
};

// Takes the first row that holds the id. For example 10977 gives SitAndGoType, 10978 gives
// SpecialTournType, and 10981 fits no row and gives None.
ButtonRange rangeOf(std::int32_t id)
{
    for (const CRange& r : kRanges)
    {
        if (id >= r.first && id <= r.last)
            return r.range;
    }
    return ButtonRange::None;
}

// Answers -1 for a null button, a button without a window and a window that is not valid. No range
// and no case label in onClick holds -1.
std::int32_t buttonsIdOf(Poker::scl::IButton* button)
{
    Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
    return window != nullptr && window->isValid() ? window->controlId() : -1;
}

// Null when the services object is absent or is not a CAppManager, so callers test the result
// before they use it.
Poker::cc::CAppManager* buttonsAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// Asks whether the stored pointer still names a living panel, not whether the panel is visible.
// The pointer goes to the static isAlive before anyone calls a method through it, because the
// members may still hold a panel that is gone.
bool isShownPanel(Poker::gui::IPokerPanel* panel)
{
    return panel != nullptr && Poker::gui::IPokerPanel::isAlive(panel);
}

// The liveness test has to come before the dynamic_cast, which reads the object itself. A panel
// that is not an IPopUpButtonPanel is left as it is.
void hidePopUp(Poker::gui::IPokerPanel* panel)
{
    if (!isShownPanel(panel))
        return;
    if (auto* button = dynamic_cast<IPopUpButtonPanel*>(panel))
        button->hideSelectionPanel();
}

}  // namespace

// Dispatches in stages, and the first match ends the click: the money-type buttons by address, the
// casino category ids, the id ranges, then the single ids. The button may be null; its id is then
// -1, and the stages have to cope with that.
void CMainLobby::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded(g_buttonsLogger, "CMainLobby::onClick", [this, button] {
        const std::int32_t id = buttonsIdOf(button);
        // Runs before the dispatch, so a pop-up left open closes whichever button was clicked,
        // even one whose action does nothing.
        hidePopUps(id);

        // The money-type tabs are told apart by the button, not the id: the JQX tab's id lies in
        // no range and the all tab shares the poker lobby-type tab's id, so neither could be
        // chosen by its id although both are restored at the next start.
        for (Poker::scl::CWidgetButton* tab :
             {&m_btnMoneyTypePlay, &m_btnMoneyTypeReal, &m_btnMoneyTypeJqx, &m_btnMoneyTypeAll})
        {
            if (button == tab)
            {
                selectStoredTab(m_moneyTypeTabs, id, "Lobby/MoneyType");
                return;
            }
        }

        // The upper bound is exclusive. rebuildCasinoCategoryTabs numbers its tabs from
        // kFirstCasinoCategoryId upwards and makes at most kMaxCasinoCategoryTabs of them. The
        // button is passed on rather than the id, because pickCasinoCategory looks it up in the
        // tab group and reads the category from its tag.
        if (id >= kFirstCasinoCategoryId && id < kFirstCasinoCategoryId + kMaxCasinoCategoryTabs)
        {
            pickCasinoCategory(button);
            return;
        }

        // Each range case returns, so the second switch sees only ids for which rangeOf answered
        // None.
        switch (rangeOf(id))
        {
        case ButtonRange::WebButton:
            openWebButtonPage(id);
            return;
        case ButtonRange::GameType:
            onGameTypeTabClick(id);
            return;
        // Reached only by a button that carries a money-type id without being one of the four
        // members compared above.
        case ButtonRange::MoneyType:
            selectStoredTab(m_moneyTypeTabs, id, "Lobby/MoneyType");
            return;
        case ButtonRange::PotType:
            selectStoredTab(m_potTypeTabs, id, "Lobby/PotType");
            return;
        case ButtonRange::ScheduledType:
            selectScheduledType(id);
            return;
        case ButtonRange::SitAndGoType:
            selectSitAndGoType(id);
            return;
        case ButtonRange::SpecialTournType:
            selectStoredTab(m_specialTournTypeTabs, id, "Lobby/SpecialTournType");
            return;
        case ButtonRange::Stakes:
            selectStoredTab(m_stakesTabs, id, "Lobby/Stakes");
            return;
        case ButtonRange::GroupActivity:
            selectStoredTab(m_groupActivityTabs, id, "Lobby/GroupActivity");
            return;
        case ButtonRange::LobbyType:
            selectLobbyType(id);
            return;
        case ButtonRange::PrivateType:
            selectStoredTab(m_privateTypeTabs, id, "Lobby/PrivateType");
            return;
        case ButtonRange::None:
            break;
        }

        switch (id)
        {
        case 10808:
        case 12869:
            openSelected();
            break;
        case 10810:
            toggleWaitList();
            break;
        case 10949:
            showFilterDialog();
            break;
        case 10957:
            togglePlayMoneyHighlight();
            break;
        case 10963:
            registerForSelectedTournament();
            break;
        case 10964:
            unregisterFromSelectedTournament();
            break;
        case 10983:
            createTable(40107);
            break;
        case 10985:
            openSpinAndGoRules();
            break;
        case 10991:
            toggleCustomMoneyFilter();
            break;
        case 12862:
            showMySpinTournaments();
            break;
        case 12863:
            showLobbyChat();
            break;
        case 12864:
            openOffers();
            break;
        // The lambda may run much later, after a login, so it captures only the lobby. runLoggedIn
        // checks that the lobby is still there before it keeps the action.
        case 12865:
            runLoggedIn([this] { toggleWalletPanel(); });
            break;
        case 12866:
            showSettings();
            break;
        case 12867:
            showNotImplemented();
            break;
        case 12868:
            toggleMoreMenuPanel();
            break;
        case 12870:
            reenterSelectedTournament();
            break;
        // The button and its window can be used without a test here: an id other than -1 came from
        // a valid window of this button.
        case 12871:
            takeSeatFromList(button->buttonWindow()->tag());
            break;
        case 12872:
            showOnlineSupport();
            break;
        case 12873:
            if (Poker::cdm::CClientDataModel* model = sink().dataModel())
                model->requestRefreshExternalPlayerBalances(static_cast<Poker::gui::IPokerDialog*>(this));
            break;
        case 12874:
            showBonusesInfo();
            break;
        case 12875:
            showWebPromotions();
            break;
        case 40101:
            login();
            break;
        case 40105:
            openCashier();
            break;
        case 40111:
            logout();
            break;
        case 40148:
            showMyTournaments();
            break;
        case 40155:
            showSupport();
            break;
        case 40219:
            showOAuthDialog(CStringUtf8("/create-new-oauth-account"), m_oauthProviderName, true);
            break;
        case 40220:
            showOAuthDialog(CStringUtf8("/oauth-login"), m_oauthProviderName, false);
            break;
        // An id with no action of its own shows the button's caption in a message box.
        default:
            showButtonText(button);
            break;
        }
    });
}

// The wallet panel is not closed here; its own button toggles it.
void CMainLobby::hidePopUps(std::int32_t clickedId)
{
    hidePopUp(m_languageButtonPanel);
    hidePopUp(m_infoButtonPanel);
    // The click on 12868 is left to toggleMoreMenuPanel. If the menu were hidden here first, the
    // toggle could find no living panel and open a new one, and the button could not close its
    // menu.
    if (clickedId != 12868 && isShownPanel(m_moreMenuPanel))
        m_moreMenuPanel->hidePanel(0);
}

// Clicking the selected tab again neither refreshes the list nor writes the setting. Otherwise the
// group changes before refreshList runs, so the refresh meets the new choice. The id is stored
// under the key as a number; since savedTabId reads 0 or less as no tab, stored ids must be
// positive.
void CMainLobby::selectStoredTab(Poker::scl::CButtonGroup& group, std::int32_t tabId, const char* key)
{
    if (group.selectedId() == tabId)
        return;
    group.selectById(tabId);
    refreshList();
    Poker::cc::CSettings settings;
    settings.setInt(CStringUtf8(key), tabId);
}

// The selection moves first, and only then do the branches ask which lobby is shown, so the order
// must stay. Unlike selectStoredTab, this method itself stores no setting.
void CMainLobby::selectLobbyType(std::int32_t tabId)
{
    if (m_lobbyTypeTabs.selectedId() == tabId)
        return;
    m_lobbyTypeTabs.selectById(tabId);
    if (isPokerLobbyShown())
    {
        // The game-type tab shown before the promo lobby is chosen again, as if clicked.
        m_currentView = -1;
        // Read before deselectAll, which would otherwise lose the id that the next call needs.
        const std::int32_t previous = m_gameTypeTabs.selectedId();
        m_gameTypeTabs.deselectAll();
        onGameTypeTabClick(previous);
    }
    else if (isPromoLobbyShown())
    {
        // The banner is raised after the mode and the game-type tab have changed, so it ends above
        // what they brought up.
        switchLobbyMode();
        selectGameTypeTab(-1, 0);
        if (m_promoBannerPanel != nullptr && m_promoBannerPanel->panelWindow() != nullptr)
            m_promoBannerPanel->panelWindow()->raise();
    }
    else if (isCasinoLobbyShown())
    {
        switchLobbyMode();
        // The categories are asked for once, when the casino is first shown.
        Poker::cc::CAppManager* app = buttonsAppManager();
        // An empty list is the only sign that the categories are still wanted, so while it stays
        // empty each further switch to the casino asks again. Without an application object the
        // lobby still switches, with no request.
        if (app != nullptr && app->casinoCategories().empty())
            app->requestCasinoGameCategories();
        selectGameTypeTab(-1, 0);
    }
    else if (isSportsBookLobbyShown())
    {
        // The page loads when its row first shows it.
        switchLobbyMode();
        selectGameTypeTab(-1, 0);
    }
}

// The button's own selected state is the filter's switch. It is flipped before the refresh and is
// not saved here.
void CMainLobby::toggleCustomMoneyFilter()
{
    m_btnCustMoney1.setSelected(!m_btnCustMoney1.isSelected());
    refreshList();
}

// Creates a chat only while the application object holds no living one; otherwise it passes null,
// meaning no new dialog.
void CMainLobby::showLobbyChat()
{
    Poker::cc::CAppManager* app = buttonsAppManager();
    if (app == nullptr)
        return;
    Poker::gui::IPokerDialog* held = app->lobbyChatDialog();
    // A non-null pointer is not enough, since the held dialog may already have gone.
    if (held != nullptr && Poker::gui::IPokerDialog::isAlive(held))
    {
        app->showLobbyChatDialog(nullptr);
        return;
    }
    ILobbyChatDialog* chat = ILobbyChatDialog::createInstance(sink().dataModel(), sink().pump(), app,
                                                              &getResLoader(), &getSkinStrings(), 0, CStringUtf8());
    app->showLobbyChatDialog(dynamic_cast<Poker::gui::IPokerDialog*>(chat));
}

// Runs the action at once when the player is logged in; a missing data model counts as logged out.
// Otherwise it asks for a login and keeps the action as the pending one, or drops it when no login
// was started.
void CMainLobby::runLoggedIn(std::function<void()> action)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model != nullptr && model->loginState().isLoggedIn())
    {
        action();
        return;
    }
    Poker::cc::CAppManager* app = buttonsAppManager();
    if (app == nullptr)
        return;
    // The login dialog may run a loop of its own, in which the lobby may have closed.
    const bool started = app->requestLogin(this);
    // isAlive takes only the pointer and must come before isValid and setPendingAction, which use
    // the lobby itself.
    if (started && Poker::gui::IPokerDialog::isAlive(this) && isValid())
        setPendingAction(std::move(action));
}

// The member keeps the panel between clicks: a living one is hidden, otherwise a new one is made.
// createPanel may give null, and then nothing is shown and the next click tries again.
void CMainLobby::toggleWalletPanel()
{
    if (isShownPanel(m_walletPanel))
    {
        m_walletPanel->hidePanel(0);
        return;
    }
    m_walletPanel = createPanel(
        this, [this] { return makeWalletPanel(); }, true, true);
    if (m_walletPanel != nullptr)
        m_walletPanel->showPanel();
}

// Can close the menu only because hidePopUps spares it for this button's id.
void CMainLobby::toggleMoreMenuPanel()
{
    if (isShownPanel(m_moreMenuPanel))
    {
        m_moreMenuPanel->hidePanel(0);
        return;
    }
    m_moreMenuPanel = createPanel(
        this, [this] { return makeMoreMenuPanel(); }, true, true);
    if (m_moreMenuPanel != nullptr)
        m_moreMenuPanel->showPanel();
}

// Leaves no pending action and uses no member after requestLogin returns, so it needs no liveness
// test like the one in runLoggedIn.
void CMainLobby::login()
{
    if (Poker::cc::CAppManager* app = buttonsAppManager())
        app->requestLogin(this);
}

// Tests the button again because a null one gets this far; the box then appears with an empty
// text.
void CMainLobby::showButtonText(Poker::scl::IButton* button)
{
    CStringUtf8 text;
    if (Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr)
        text = window->text();
    showInformation(text, CStringUtf8(kProductName));
}

void CMainLobby::showNotImplemented()
{
    showWarning(CStringUtf8("Not implemented yet!"), CStringUtf8(kProductName));
}

// The dialog comes from a maker registered in lobbyPanelFactories. While none is set, the click
// does nothing.
void CMainLobby::showOAuthDialog(const CStringUtf8& node, const CStringUtf8& providerName, bool createAccount)
{
    if (const auto& open = lobbyPanelFactories().oauthDialog)
        open(this, node, providerName, createAccount);
}

}  // namespace Poker::forms
