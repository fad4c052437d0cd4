// The main window's events: the close decision and the teardown that ends the client, the
// layout on activation and resizing, the pop-ups closed when the focus moves, the banners that
// ask to close and the play-money button's highlight.
#include "lobby/main_lobby.h"

#include <QColor>
#include <QCoreApplication>

#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "gui/poker_panel.h"
#include "scl/window.h"
#include "services/settings.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger g_windowEventsLogger("GUI.MainLobby.Window");

// The more button's id: closing the pop-ups with it leaves the more-menu alone.
constexpr std::int32_t kMoreButtonId = 12868;
constexpr std::int32_t kQuitBannerId = 10955;
constexpr std::int32_t kLoginBannerId = 10956;

Poker::cc::CAppManager* windowAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

bool isVisibleForm(Poker::gui::IPokerDialog* dialog)
{
    if (dialog == nullptr || !Poker::gui::IPokerDialog::isAlive(dialog))
        return false;
    const auto* form = dynamic_cast<Poker::scl::IForm*>(dialog);
    const Poker::scl::IWindow* window = form != nullptr ? form->formWindow() : nullptr;
    return window != nullptr && window->isValid() && window->isVisible();
}

// Closes an embedded form whose window is there; the lobby keeps the object.
void closeEmbedded(Poker::gui::IPokerPanel* panel)
{
    if (panel == nullptr)
        return;
    const Poker::scl::IWindow* window = panel->panelWindow();
    if (window != nullptr && window->isValid())
        panel->panelForm()->close(-1);
}

}  // namespace

bool CMainLobby::canClose(std::int32_t result)
{
    bool allowed = true;
    const bool ran = zad::base::callGuarded(g_windowEventsLogger, "CMainLobby::canClose", [&] {
        // A close the program orders asks nothing.
        if (result < 0)
            return;
        Poker::cc::CAppManager* app = windowAppManager();
        if (app == nullptr)
        {
            allowed = confirmCloseOrLogout(true, false);
            return;
        }
        if (app->openTableQuestions() > 0)
        {
            // A table asks whether to leave; it asks the lobby to close again once answered.
            app->setClosingApplication(true);
            allowed = false;
            return;
        }
        if (app->closingApplication())
        {
            allowed = confirmCloseOrLogout(false, false);
            return;
        }
        app->setClosingApplication(true);
        try
        {
            allowed = confirmCloseOrLogout(true, false);
            if (allowed)
            {
                // Read while the lobby chat still exists: the other dialogs close next.
                Poker::cc::CSettings().setBool(CStringUtf8("Lobby/ShowLobbyChatOnStartup"),
                                               isVisibleForm(app->lobbyChatDialog()));
                allowed = app->closeAllDialogs();
            }
        }
        catch (...)
        {
            app->setClosingApplication(false);
            throw;
        }
        app->setClosingApplication(false);
    });
    return ran ? allowed : CWidgetPokerDialog::canClose(result);
}

void CMainLobby::onClose(std::int32_t result)
{
    closeForm(result);
}

bool CMainLobby::tearDownLobby()
{
    m_lobbyClosing = true;
    bool wasMain = false;
    if (Poker::cc::CAppManager* app = windowAppManager())
    {
        wasMain = app->mainDialog() == this;
        if (wasMain)
            app->setMainDialog(nullptr);
        // The application object forgets the lobby's filters.
        app->setLobbyMoneyTypeFilters(Poker::cc::LobbyMoneyTypeFilters{});
    }
    stopLobbyTimers();
    if (isCashMode(m_currentView))
    {
        m_tableList.clear();
        refreshGrid(gridForMode(m_currentView));
    }
    if (isTournamentMode(m_currentView))
    {
        m_tournamentList.clear();
        refreshGrid(gridForMode(m_currentView));
    }
    destroyTableRowPanels();
    destroyTournamentRowPanels();
    clearTakeSeatButtons();
    m_playerListDirty = false;  // a rebuild still posted finds nothing to do
    for (Poker::gui::IPokerPanel** held :
         {&m_cashierPanel, &m_languageButtonPanel, &m_infoButtonPanel, &m_customTextMessagePanel,
          &m_gameTypeBannerPanel, &m_selectedTournamentInfoPanel, &m_walletPanel, &m_moreMenuPanel,
          &m_jackpotContainerPanel, &m_tablePreviewContainer, &m_tablesListBuiltInPanel,
          &m_tournamentsListBuiltInPanel, &m_lobbyTypePanel})
        destroyPanel(*held);
    for (auto& bar : m_gameTypeBars) destroyPanel(bar.second);
    closeEmbedded(m_spinAndGoPanel.get());
    closeEmbedded(m_promotionsPanel.get());
    closeEmbedded(m_rewardsPanel.get());
    closeEmbedded(m_casinoGamesPanel.get());
    // The sports-book page's window goes with the lobby's; the lobby deletes the panel later.
    closeEmbedded(m_sportsBookPanel.get());
    // Tables, tournaments, Chinese, Sit&Go, lucky hand, rapid.
    for (Poker::gui::IPokerPanel*& slot : m_filterPanels) destroyPanel(slot);
    return wasMain;
}

void CMainLobby::closeForm(std::int32_t code)
{
    bool wasMain = true;
    zad::base::callGuarded(g_windowEventsLogger, "CMainLobby::closeForm", [this, &wasMain] { wasMain = tearDownLobby(); });
    CWidgetPokerDialog::onClose(code);
    // The main window's close ends the client. A lobby the program did not make its main
    // dialog leaves the loop alone: a quit sticks to the thread until its next exec.
    if (wasMain)
        quitApplication();
}

void CMainLobby::quitApplication()
{
    QCoreApplication::quit();
}

void CMainLobby::formActivated(bool active, bool isActiveForm)
{
    zad::base::callGuarded(g_windowEventsLogger, "CMainLobby::formActivated", [&] {
        if (isActiveForm)
            flash(false);
    });
    CWidgetPokerDialog::formActivated(active, isActiveForm);
    zad::base::callGuarded(g_windowEventsLogger, "CMainLobby::formActivated", [&] {
        if (active)
            m_layout.relayout();
        hidePopUps(0);
    });
}

void CMainLobby::formSizeChanged(const Poker::scl::CSize& oldSize, const Poker::scl::CSize& newSize)
{
    CWidgetPokerDialog::formSizeChanged(oldSize, newSize);
    // While the frame is dragged the rows wait for the drag's end.
    if (geometryChanging() || m_lobbyClosing)
        return;
    zad::base::callGuarded(g_windowEventsLogger, "CMainLobby::formSizeChanged", [this] {
        m_layout.refreshAllRects();
        m_layout.relayout();
    });
}

bool CMainLobby::beginGeometryChange(const Poker::scl::CPosition& current)
{
    zad::base::callGuarded(g_windowEventsLogger, "CMainLobby::beginGeometryChange", [this] { destroyPanel(m_moreMenuPanel); });
    return CWidgetPokerDialog::beginGeometryChange(current);
}

bool CMainLobby::endGeometryChange(const Poker::scl::CPosition& rect, bool sizeChanged)
{
    const bool handled = CWidgetPokerDialog::endGeometryChange(rect, sizeChanged);
    if (sizeChanged && !m_lobbyClosing)
    {
        zad::base::callGuarded(g_windowEventsLogger, "CMainLobby::endGeometryChange", [this] {
            m_layout.refreshAllRects();
            m_layout.relayout();
        });
    }
    return handled;
}

void CMainLobby::onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right)
{
    CWidgetPokerDialog::onMouseDown(pos, left, right);
    zad::base::callGuarded(g_windowEventsLogger, "CMainLobby::onMouseDown", [this] { hidePopUps(kMoreButtonId); });
}

void CMainLobby::onMenuAboutToShow(Poker::scl::IMenu* menu)
{
    CWidgetPokerDialog::onMenuAboutToShow(menu);
    zad::base::callGuarded(g_windowEventsLogger, "CMainLobby::onMenuAboutToShow", [this] { hidePopUps(0); });
}

void CMainLobby::onCloseRequested(Poker::scl::IBanner* banner)
{
    zad::base::callGuarded(g_windowEventsLogger, "CMainLobby::onCloseRequested", [this, banner] {
        const auto* window = dynamic_cast<const Poker::scl::IWindow*>(banner);
        const std::int32_t id = window != nullptr && window->isValid() ? window->controlId() : -1;
        if (id == kQuitBannerId)
        {
            quitApplication();
            return;
        }
        Poker::cc::CAppManager* app = windowAppManager();
        if (id == kLoginBannerId && app != nullptr && !app->loginDialogShown())
            app->requestLogin(this);
    });
}

void CMainLobby::togglePlayMoneyHighlight()
{
    m_playMoneyHighlight = !m_playMoneyHighlight;
    if (m_btnPlayMoney.isValid())
    {
        Poker::scl::CFontDescription font = m_btnPlayMoney.font();
        font.setColor(m_playMoneyHighlight ? QColor::fromRgba(m_playMoneyTextColor) : QColor(255, 255, 255, 255));
        m_btnPlayMoney.setFont(font);
    }
    refreshList();
}

}  // namespace Poker::forms
