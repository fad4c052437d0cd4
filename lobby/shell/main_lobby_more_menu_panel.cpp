/*
 * Shows a pop-up list of lobby commands and carries out the chosen one. fillMenu builds m_rows
 * from the login state and pending requests, and the list then reads them through getCellCount and
 * fillCell. A click is deferred, finds its row again by command code and runs the row's action,
 * which hides the panel and either opens the statistics page or passes the command to the
 * listener. Player notifications rebuild the rows, so a row index means nothing beyond the moment
 * it is used.
 */
#include "lobby/shell/main_lobby_more_menu_panel.h"

#include <QAction>
#include <QColor>

#include "app/manager/app_manager.h"
#include "app/ui_idiom.h"
#include "app/version_texts.h"
#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/res_loader.h"
#include "scl/colour_word.h"
#include "scl/menu_events.h"
#include "scl/menu_item.h"
#include "scl/static.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "scl/widget_touched_list_view.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The first three are request types for isRequestPending: fillMenu disables a row while its own
// request is unanswered.
constexpr std::uint32_t kGetHandsHistory = 138;
constexpr std::uint32_t kLoginRequest = 4;
constexpr std::uint32_t kLogoutRequest = 5;
constexpr const char* kStatisticsService = "PersonalStatisticsURL";

zad::base::logging::CLogger g_mainMoreMenuPanelLogger("GUI.MoreMenu");

Poker::cc::CAppManager* mainMoreMenuPanelApplication()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

Poker::scl::IWindow* mainMoreMenuPanelWindowOf(Poker::scl::IStatic& label)
{
    return dynamic_cast<Poker::scl::IWindow*>(&label);
}

}  // namespace

CMainLobbyMoreMenuPanel::CMainLobbyMoreMenuPanel(Poker::cdm::CClientDataModel* model,
                                                 Poker::cc::INotificationFeed* pump,
                                                 Poker::gui::CPokerDialogsHolder* holder,
                                                 Poker::scl::IMenuEvents* listener, const CStringUtf8& node)
    : CWidgetPokerPanel(model, pump, holder, true),
      m_listener(listener),
      m_node(node),
      m_textBackground(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_list(std::make_unique<Poker::scl::CWidgetTouchedListView>(this, false)),
      m_version(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_cancel(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
    if (m_node.empty())
        m_node = Poker::cc::isPhoneIdiom() ? "/mainlobby_more_menu_xphone" : "/mainlobby_more_menu";
    // The cast holds only as long as the initialiser above creates m_list as exactly this class.
    static_cast<Poker::scl::CWidgetTouchedListView&>(*m_list).setQuickListMode(true);
    m_list->setIntOption(0);
}

CMainLobbyMoreMenuPanel::~CMainLobbyMoreMenuPanel()
{
    // The controls go in the reverse order of their creation, while m_rows and the base part of
    // the panel, which the list and the cancel button were handed, still exist.
    m_cancel.reset();
    m_version.reset();
    m_list.reset();
    m_textBackground.reset();
}

void CMainLobbyMoreMenuPanel::initDialog()
{
    CWidgetPokerPanel::initDialog();
    // The rows are filled from a deferred call, once set-up is through. If the base class left no
    // valid window, nothing is posted.
    if (isValid())
        postDeferredCall([this] { fillMenu(); }, true);
}

void CMainLobbyMoreMenuPanel::setupControls()
{
    CWidgetPokerPanel::setupControls();
    Poker::gui::CResLoader& loader = getResLoader();
    // The background is put under the caption so that it does not cover it. Without a valid
    // caption window the stacking stays as it is.
    if (hasSkinNode("/st_text_bg", mainMoreMenuPanelWindowOf(*m_textBackground)))
    {
        loader.applyStaticProperties(this, -1, m_node + "/st_text_bg", 0, CStringUtf8(), *m_textBackground);
        auto* caption = dynamic_cast<Poker::scl::IWindow*>(m_captionStatic);
        if (caption != nullptr && caption->isValid())
            mainMoreMenuPanelWindowOf(*m_textBackground)->stackUnder(caption);
    }
    if (hasSkinNode("/st_version", mainMoreMenuPanelWindowOf(*m_version)))
        loader.applyStaticProperties(this, -1, m_node + "/st_version", 0,
                                     getStringWithArgs("dlg.account-panel.lbl-version", Poker::cc::getVersionText(),
                                                       Poker::cc::getPlatformVersionText()),
                                     *m_version);
    loader.applyTouchedListViewProperties(this, -1, m_node + "/lst-menu", 0, *m_list);
    if (hasSkinNode("/btn-cancel", dynamic_cast<Poker::scl::IWindow*>(m_cancel.get())))
        loader.applyButtonProperties(this, 0, m_node + "/btn-cancel", 0, CStringUtf8(), *m_cancel,
                                     getString("common-string.button.cancel"), true);
}

void CMainLobbyMoreMenuPanel::addRow(std::int32_t code, const char* key, bool enabled)
{
    // An unknown code adds no row, so the list may be shorter than fillMenu's calls suggest and
    // later rows move up.
    if (!Poker::cc::CAppManager::isKnownActionCode(code))
        return;
    MenuItemHandler row;
    row.code = code;
    row.enabled = enabled;
    const CStringUtf8 textKey(key);
    // The closure keeps the key, not the text, so the text is looked up at each fill. The row
    // comes in as an argument because the local one is moved into m_rows below; a captured
    // reference to it would dangle.
    row.fillCell = [this, textKey](const MenuItemHandler& self, Poker::scl::CTouchedListViewCellData& cell) {
        Poker::scl::CTouchedListViewCellItem* item = cell.item("leftText");
        if (item == nullptr)
            return;
        // A menu text may carry its menu-bar mnemonic; a list shows no underline for it.
        item->text = Poker::utils::removeMnemonic(getString(textKey));
        if (!self.enabled)
        {
            QColor colour(Qt::black);
            // The faded colour starts from the layout's own text colour; black stands in when the
            // layout has no "leftText".
            Poker::scl::CTouchedListViewSubCell layout = m_list->findCellLayout(CStringUtf8());
            if (const Poker::scl::CTouchedListViewItemLayout* text = layout.item("leftText"))
                colour = text->font.color();
            colour.setAlpha(static_cast<int>(kDisabledAlpha));
            item->color = Poker::scl::colourWord(colour);
        }
    };
    row.action = [this](const MenuItemHandler& self) {
        // A tap on a disabled row only takes the selection back, and the panel stays open.
        if (!self.enabled)
        {
            m_list->clearSelection();
            return;
        }
        // The panel is hidden before the command runs. `self` is the copy made in onCellClick, so
        // it stays valid even if hiding leads to a rebuild of m_rows.
        hidePanel(0);
        if (self.code == kStatistics)
            openStatistics();
        else
            runCommand(self.code);
    };
    m_rows.push_back(std::move(row));
}

// Rows that do not apply are disabled, not left out. Without a connection only the support row can
// be chosen. Connected but logged out adds log in; logged in gives the other rows instead, so log
// in and log out are never enabled together.
void CMainLobbyMoreMenuPanel::fillMenu()
{
    m_rows.clear();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const bool connected = model != nullptr && model->loginState().isConfigured();
    const bool signedIn = connected && model->loginState().isLoggedIn();
    const bool connectedOnly = connected && !model->loginState().isLoggedIn();
    // No model counts as nothing pending, which enables no row by itself: the flags it is combined
    // with are false then.
    const auto pending = [&](std::uint32_t type) { return model != nullptr && model->isRequestPending(type, 0); };
    addRow(kTwoFactorSettings, "dlg.mainlobby.menu.account.tfa-settings", signedIn);
    addRow(kHandsHistory, "dlg.mainlobby.menu.game.hands-history", signedIn && !pending(kGetHandsHistory));
    addRow(kGameResults, "dlg.mainlobby.menu.game.game-results", signedIn);
    addRow(kStatistics, "dlg.mainlobby.menu.game.statistic", signedIn);
    addRow(kMyTournaments, "dlg.mainlobby.menu.game.my-tournaments", signedIn);
    addRow(kSupport, "dlg.mainlobby.menu.help.support", true);
    addRow(kLogin, "dlg.mainlobby.menu.lobby.login", connectedOnly && !pending(kLoginRequest));
    addRow(kLogout, "dlg.mainlobby.menu.lobby.logout", signedIn && !pending(kLogoutRequest));
    m_list->refresh();
}

// The menu item lives only for the length of the call, so the listener must not keep the pointer.
// If no item could be created, the listener gets a null item and the bare code as the id.
void CMainLobbyMoreMenuPanel::runCommand(std::int32_t code)
{
    if (m_listener == nullptr)
        return;
    // The owner takes the command as one of its own menu's.
    std::unique_ptr<Poker::scl::IMenuItem> item(
        Poker::scl::IMenuItem::createInstance(kind(), CStringUtf8(), code, CStringUtf8(), false));
    m_listener->onMenuCommand(nullptr, item.get(), item != nullptr ? item->id() : code);
}

void CMainLobbyMoreMenuPanel::openStatistics()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const CStringUtf8 url = model != nullptr ? model->miniConfig().httpEndpointUrl(kStatisticsService) : CStringUtf8();
    // Without a configured address the browser would be sent to a made-up one.
    if (url.empty())
    {
        if (g_mainMoreMenuPanelLogger.level() <= zad::base::logging::kLevelWarn)
            g_mainMoreMenuPanelLogger.log(zad::base::logging::kLevelWarn, "No address is configured for PersonalStatisticsURL");
        return;
    }
    if (Poker::cc::CAppManager* app = mainMoreMenuPanelApplication())
        app->openWebUrl(url);
}

void CMainLobbyMoreMenuPanel::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (!isValid())
        return;
    zad::base::callGuarded("CMainLobbyMoreMenuPanel::handleNotification", [&] {
        if (notification.type() == Poker::cdm::NTPlayerChanged || notification.type() == Poker::cdm::NTPlayerDetails)
            fillMenu();
    });
    // Asked again because the work above may have closed the window. The base class gets every
    // notification, also those that rebuilt the rows.
    if (isValid())
        CWidgetPokerPanel::handleNotification(notification);
}

void CMainLobbyMoreMenuPanel::onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right)
{
    CWidgetPokerPanel::onMouseDown(pos, left, right);
    zad::base::callGuarded("CMainLobbyMoreMenuPanel::onMouseDown", [&] {
        Poker::scl::IWindow* background = mainMoreMenuPanelWindowOf(*m_textBackground);
        // The press is compared with the label's rectangle. If the skin has no such label, its
        // window is not valid and any press hides the panel.
        if (background != nullptr && background->isValid() && background->windowRect().contains(QPoint(pos.x, pos.y)))
            return;
        hidePanel(0);
    });
}

std::int32_t CMainLobbyMoreMenuPanel::getCellCount(Poker::scl::ITouchedListView* list)
{
    return list == m_list.get() ? static_cast<std::int32_t>(m_rows.size()) : 0;
}

void CMainLobbyMoreMenuPanel::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t,
                                       bool, Poker::scl::CTouchedListViewCellData& data)
{
    // The index comes from the list and may be older than the last rebuild, so it is checked
    // against the rows of this moment.
    if (list != m_list.get() || row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return;
    zad::base::callGuarded("CMainLobbyMoreMenuPanel::fillCell", [&] {
        const MenuItemHandler& handler = m_rows[static_cast<std::size_t>(row)];
        if (handler.fillCell)
            handler.fillCell(handler, data);
    });
}

void CMainLobbyMoreMenuPanel::onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t,
                                          const Poker::scl::CPoint&)
{
    if (list != m_list.get() || row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return;
    const std::int32_t code = m_rows[static_cast<std::size_t>(row)].code;
    // The rows may be rebuilt before the call runs: the row is found again by its command.
    postDeferredCall(
        [this, code] {
            for (const MenuItemHandler& handler : m_rows)
                if (handler.code == code)
                {
                    // The action may lead to fillMenu, which clears m_rows and would destroy the
                    // function while it runs; the copy outlasts that. For the same reason the loop
                    // is left at once, as its iterators may be dead by then.
                    const MenuItemHandler copy = handler;
                    if (copy.action)
                        copy.action(copy);
                    return;
                }
        },
        true);
}

void CMainLobbyMoreMenuPanel::onClick(Poker::scl::IButton* button)
{
    if (button == m_cancel.get())
        hidePanel(0);
}

}  // namespace Poker::forms
