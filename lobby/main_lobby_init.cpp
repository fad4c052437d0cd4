// The lobby's start-up: the window built from the skin, default tabs for the rows nothing
// selected, the clock, and a failure reported before the application ends.
#include "lobby/main_lobby.h"

#include <cstdint>
#include <exception>

#include "app/core_simple_app_manager.h"
#include "app/manager/app_manager.h"
#include "config/currency_cache.h"
#include "datamodel/client_data_model.h"
#include "scl/button.h"
#include "scl/form.h"
#include "services/settings.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The clock ticks every second.
constexpr std::int32_t kClockPeriodMs = 1000;

// Selects the tab when its row has no selection; a tab without a window is not selected.
void selectDefault(Poker::scl::CButtonGroup& row, Poker::scl::CWidgetButton& tab)
{
    if (row.selectedButton() == nullptr && tab.isValid())
        row.select(&tab);
}

}  // namespace

void CMainLobby::initDialog()
{
    // The status bar first: the window's size from the skin leaves room for it.
    setupStatusBar();
    try
    {
        // The window and its controls from the skin.
        CWidgetPokerDialog::initDialog();
        // The client opens the login by itself after the room's first configuration, which the
        // lobby's panels hear before the lobby does: their web pages wait for that dialog from
        // here on (onClientConfigured).
        if (auto* app = dynamic_cast<Poker::cc::CAppManager*>(appServices());
            app != nullptr && !app->loginDialogShown() && m_btnLogin.isValid())
            app->holdUntilLoginShown();
        setupCountryFlags();
        applyDefaultTabs();
        // The set-up restored the remembered game-type tab before the rows under it had their
        // default tabs; the lobby takes that tab's mode only now, with every row chosen, so that
        // its list, filter bar and labels are the tab's from the first picture on rather than
        // from the room's first configuration.
        if (m_gameTypeTabs.selectedButton() != nullptr)
            switchLobbyMode();
        updatePlayerInfo();
        updateTournamentInfoPanel();
        applyRefreshIntervals();
        // The clock shows a first time at once rather than a second later.
        onTimer(setTimer(m_timerClock, kClockPeriodMs, true));
    }
    catch (const std::exception& error)
    {
        // No timer runs and nothing further is shown: the application ends with the lobby.
        CStringUtf8 text(error.what());
        text.append("\n");
        text += getString(CStringUtf8("common-string.app-will-terminate"));
        showError(text, CStringUtf8(Poker::cc::CCoreSimpleAppManager::kApplicationName));
        close(-1);
        return;
    }
    if (m_btnCustMoney1.isValid())
        m_btnCustMoney1.setVisible(false);
    m_btnLobbyTypePoker.setVisible(true);
    m_btnLobbyTypePromo.setVisible(true);
    for (Poker::scl::CWidgetButton* tab : {&m_btnLobbyType2, &m_btnLobbyType3})
    {
        if (tab->isValid())
            tab->setVisible(true);
    }
    {
        const Poker::cc::CSettings settings;
        if (settings.getBool(CStringUtf8("Lobby/ShowLobbyChatOnStartup"), false))
            postDeferredCall([this] { showLobbyChat(); }, true);
    }
    showConnectionStates(nullptr);
    expireRefreshClock();
}

void CMainLobby::applyDefaultTabs()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const int moneyType = model != nullptr ? model->currencies().defaultMoneyType() : 0;
    if (m_moneyTypeTabs.selectedButton() == nullptr)
    {
        switch (moneyType)
        {
        case 'A':
            selectDefault(m_moneyTypeTabs, m_btnMoneyTypeJqx);
            break;
        case 'P':
            selectDefault(m_moneyTypeTabs, m_btnMoneyTypePlay);
            break;
        case 'R':
            selectDefault(m_moneyTypeTabs, m_btnMoneyTypeReal);
            break;
        default:
            selectDefault(m_moneyTypeTabs, m_btnMoneyTypeAll);
            break;
        }
    }
    // Real money by default: the play-money switch starts flipped.
    if (moneyType == 'R')
        togglePlayMoneyHighlight();

    selectDefault(m_potTypeTabs, m_btnPotTypeUnlimited);
    selectDefault(m_scheduledTypeTabs, m_btnScheduledTypeAll);
    selectDefault(m_sngTypeTabs, m_btnSngTypeAll);
    selectDefault(m_specialTournTypeTabs, m_btnSpecialTournTypeAll);
    selectDefault(m_stakesTabs, m_btnStakesAll);
    selectDefault(m_groupActivityTabs, m_btnGroupActivityAll);
    // The private-type row takes its leftmost enabled tab; with every tab disabled, none.
    if (m_privateTypeTabs.selectedButton() == nullptr && m_privateTypeTabs.hasValidButton())
    {
        if (Poker::scl::IButton* leftmost = m_privateTypeTabs.leftmostEnabledButton())
            m_privateTypeTabs.select(leftmost);
    }
}

}  // namespace Poker::forms
