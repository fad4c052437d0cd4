// The lobby's caption pass: the window title, the login and account buttons and the states of
// the menu items, at most once per 500 ms; and where the menu commands are taken.
#include <QAction>
#include <QVariant>

#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "gui/language_names.h"
#include "lobby/main_lobby.h"
#include "scl/menu_item.h"
#include "services/settings.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Message types whose pending requests change what the lobby offers.
constexpr std::uint32_t kLogin = 4;
constexpr std::uint32_t kLogout = 5;
constexpr std::uint32_t kCreateTable = 18;
constexpr std::uint32_t kGetGameReport = 43;
constexpr std::uint32_t kGetHandsHistory = 138;
constexpr std::uint32_t kRefreshExternalBalances = 696;

// The shortest time between two full passes, in milliseconds.
constexpr std::int64_t kFullPassMs = 500;

// Gives null when there are no services or they are of another type, so callers must test the
// result.
Poker::cc::CAppManager* menuAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// A missing configuration counts as false, so every option read this way is off until it is set.
bool configurationFlag(const char* name)
{
    const Poker::common::CPokerConfiguration* configuration = Poker::common::CPokerConfiguration::instance();
    return configuration != nullptr && configuration->property(name).toBool();
}

// Follows the same rule as serverLanguage() in the menu code. One sets the tick when the menu is
// built and the other refreshes it, so a difference between them would make the tick jump.
CStringUtf8 serverLanguageOf(const CStringUtf8& code)
{
    return code.empty() ? CStringUtf8("en") : code;
}

}  // namespace

// The base class part runs on every call, the lobby's own part only when the interval has passed.
// That part derives the connection flags once and hands them on, so the buttons and the menu items
// follow the same state.
void CMainLobby::updateCaption()
{
    CWidgetPokerDialog::updateCaption();
    // A call 200 ms after the last full pass stops here, one at 500 ms goes on. A change in
    // between shows up with the first call after the interval.
    if (millisecondsSinceRefresh() < kFullPassMs)
        return;
    // Restarted before the work, so the interval counts from the start of the pass.
    restartRefreshClock();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // Offline means connected but not logged in, so it is not the opposite of online: without a
    // model, or before the login state is configured, all three flags are false. Since online
    // implies connected, and connected implies a model, code under either flag may use the model
    // untested.
    const bool connected = model != nullptr && model->loginState().isConfigured();
    const bool online = connected && model->loginState().isLoggedIn();
    const bool offline = connected && !online;
    // Without a model nothing counts as pending.
    auto pending = [model](std::uint32_t type, std::int32_t where = 0) {
        return model != nullptr && model->isRequestPending(type, where);
    };

    if (m_btnLogin.isValid())
    {
        // A pending login greys the button but does not hide it, so it cannot send a second
        // request while the first is running.
        m_btnLogin.setVisible(offline);
        m_btnLogin.setEnabled(offline && !pending(kLogin));
    }
    if (m_btnOAuthLogin.isValid())
    {
        m_btnOAuthLogin.setVisible(offline);
        m_btnOAuthLogin.setEnabled(offline && !pending(kLogin));
    }
    if (m_btnLogout.isValid())
    {
        m_btnLogout.setVisible(!offline);
        m_btnLogout.setEnabled(!offline && !pending(kLogout));
    }
    if (m_btnSignUpOAuth.isValid())
    {
        m_btnSignUpOAuth.setVisible(offline);
        m_btnSignUpOAuth.setEnabled(connected);
    }
    // The only request here looked up with a place of 1; the others use the default 0.
    if (m_btnRefreshExternalBalance.isValid())
        m_btnRefreshExternalBalance.setEnabled(online && !pending(kRefreshExternalBalances, 1));
    if (m_btnBonusInfo.isValid())
        m_btnBonusInfo.setEnabled(online);
    if (m_btnCashier.isValid())
    {
        m_btnCashier.setEnabled(connected);
        // This has to come after the login buttons are updated, because the last branch reads
        // their visibility. If the cashier is not limited to logged-in players and there is no
        // logout button, it shows once a login button exists and is hidden. With a logout button,
        // its visibility is left alone.
        if (m_cashierOnlyForAuthorized)
            m_btnCashier.setVisible(online);
        else if (!m_btnLogout.isValid())
            m_btnCashier.setVisible((m_btnLogin.isValid() && !m_btnLogin.isVisible()) ||
                                    (m_btnOAuthLogin.isValid() && !m_btnOAuthLogin.isVisible()));
    }
    updateContextButtons(connected, online);

    // The window title, written only when it changes.
    CStringUtf8 title = model != nullptr ? model->miniConfig().customOption(CStringUtf8("ClientTitle")) : CStringUtf8();
    // The configured title wins; the application name is used when it is empty or there is no
    // model.
    if (title.empty())
        title = CStringUtf8(Poker::cc::CCoreSimpleAppManager::kApplicationName);
    if (online)
    {
        const Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
        title = getStringWithArgs(CStringUtf8("dlg.mainlobby.fullwindowtitle"), title,
                                  Poker::utils::displayedPlayerName(account.nickName, account.displayName));
    }
    if (Poker::scl::IWindow* window = formWindow(); window != nullptr && window->text() != title)
        window->setText(title);

    if (isTournamentMode(m_currentView) || isCashMode(m_currentView))
        updateListCaption();
    updateConnectionPicture();
    updateBalanceCursors();
    updateMySpinButton();
    for (Poker::scl::CWidgetButton* button : {&m_btnOffers, &m_btnWallet, &m_btnNotifications})
    {
        if (button->isValid())
            button->setEnabled(connected);
    }

    // The bar is empty until buildMenus() has filled it.
    if (!m_menuBar.isEmpty())
        updateMenuStates(connected, online);
}

// Sets the enabled and ticked state of items by id, wherever they sit in the bar. Ticks are read
// back from the settings and the account on each pass, so an item shows the stored value, not the
// last click.
void CMainLobby::updateMenuStates(bool connected, bool online)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const bool offline = connected && !online;
    auto pending = [model](std::uint32_t type) { return model != nullptr && model->isRequestPending(type, 0); };
    Poker::scl::IMenu& menu = m_menuBar;
    menu.setItemEnabled(40111, online && !pending(kLogout));
    menu.setItemEnabled(40101, offline && !pending(kLogin));
    menu.setItemEnabled(40105, connected);
    menu.setItemEnabled(40102, offline);
    for (const std::int32_t id : {40108, 40109, 40110})
        menu.setItemEnabled(id, online);
    // Needs a login and the avatar bit in the player's level flags; the null test on the model
    // comes before the flags are read.
    const bool avatar = online && model != nullptr &&
                        (model->getPlayerLevelInfo().m_permissionFlags & Poker::CPlayerLevelInfo::kAllowChangeAvatar) != 0;
    menu.setItemEnabled(40121, avatar);
    for (const std::int32_t id : {40218, 40199, 40169})
        menu.setItemEnabled(id, online);
    // With the option off, the item's state is not touched at all, which is not the same as
    // disabling it. The other option checks in this method work the same way.
    if (configurationFlag("useResponsibleGaming"))
        menu.setItemEnabled(40193, online);
    for (const std::int32_t id : {40210, 40217})
        menu.setItemEnabled(id, online);
    menu.setItemEnabled(40115, online && !pending(kGetGameReport));
    menu.setItemEnabled(40118, online && !pending(kGetHandsHistory));
    for (const std::int32_t id : {40222, 40122})
        menu.setItemEnabled(id, online);
    if (!configurationFlag("disableLocalHandsHistory"))
        menu.setItemEnabled(40147, online);
    menu.setItemEnabled(40148, online);
    if (m_btnMyTournaments.isValid())
        m_btnMyTournaments.setEnabled(online);
    menu.setItemEnabled(40157, online);
    // Depends on the player's permission and on no creation being under way, not directly on the
    // online flag.
    menu.setItemEnabled(40107, !pending(kCreateTable) && model != nullptr && model->playerState().hasPermission(2));
    // Both searches need only a connection, so they are offered before login as well.
    menu.setItemEnabled(40119, connected);
    menu.setItemEnabled(40120, connected);

    // Without the application manager, the ticks in this block keep their last state.
    if (const Poker::cc::CAppManager* app = menuAppManager())
    {
        menu.setItemChecked(40103, app->getAnimation());
        menu.setItemChecked(40104, app->getSound());
        menu.setItemChecked(40112, app->getDisplayBetAmounts());
        menu.setItemChecked(40215, app->getDisplayFlagOnAvatar());
        menu.setItemChecked(40117, app->getAutoOpenTable());
        menu.setItemChecked(40145, app->getBetOnEnterPressed());
        menu.setItemChecked(40146, app->getDisableStatistics());
        menu.setItemEnabled(40178, online && !app->getDisableStatistics());
        menu.setItemChecked(40178, app->dailyResetStatistics());
        menu.setItemChecked(40171, app->getDontOpenTournLobbyOnStart());
        menu.setItemChecked(40172, app->fastTournamentRegistration());
        menu.setItemChecked(40194, app->considerReRegisterInSpin());
        menu.setItemChecked(40113, app->getMuckLosingHand());
        menu.setItemChecked(40116, app->getAutoPostBlinds());
        menu.setItemChecked(40209, app->getAutoPostAnte());
        menu.setItemEnabled(40152, online);
        menu.setItemChecked(40152, app->getRunItTwice());
        menu.setItemChecked(40153, app->getBankUp());
        menu.setItemChecked(40154, app->getHideOtherPlayersBankUp());
        menu.setItemChecked(40173, app->getDisablePopUpChatMessages());
        menu.setItemChecked(40174, app->getDisableDealerChatMessages());
        menu.setItemChecked(40179, app->getDontConfirmFold());
        menu.setItemChecked(40197, app->getAutoStraddle());
        if (configurationFlag("useTableFundsToBbConversion"))
        {
            menu.setItemChecked(40175, app->getConvertTableFundsToBB());
            menu.setItemChecked(40221, app->getConvertTournamentTableFundsToBB());
        }
    }
    menu.setItemEnabled(40172, online);
    menu.setItemEnabled(40194, online);
    // The setting is stored the other way round: true removes the tick. When it was never saved,
    // the default of false shows the item as ticked.
    menu.setItemChecked(40183, !Poker::cc::CSettings().getBool(CStringUtf8("BountyMsgBox"), false));

    const auto& languages = Poker::gui::languageNames();
    // An empty account stands in when there is no model, so the code below needs no null test.
    const Poker::cdm::CUserAccountInfo account =
        model != nullptr ? model->playerState().getAccountInfo() : Poker::cdm::CUserAccountInfo();
    // The same limit of two languages as in buildMenus(), which adds the sub-menu only then.
    if (languages.size() > 1)
    {
        const CStringUtf8 wanted = serverLanguageOf(account.notificationLang);
        // Repeats the numbering of appendLanguageMenu(). If the account has no language and the
        // third entry is "en", 42002 gets the tick and the others lose theirs. The interface
        // language entries from 41000 on are ticked only when the menu is built.
        for (std::size_t i = 0; i < languages.size(); ++i)
            menu.setItemChecked(42000 + static_cast<std::int32_t>(i), serverLanguageOf(languages[i].second) == wanted);
        menu.setItemEnabled(40167, online);
    }
    menu.setItemEnabled(40164, online);
    menu.setItemChecked(40164, account.sendSystemNotifications);
    menu.setItemEnabled(40165, online);
    menu.setItemChecked(40165, account.sendInfoNotifications);
    menu.setItemEnabled(40168, online);
    if (configurationFlag("useChangeCashButtons"))
        menu.setItemEnabled(40170, online);
    if (configurationFlag("useTableFundsToBbConversion"))
    {
        menu.setItemEnabled(40175, online);
        menu.setItemEnabled(40221, online);
    }
}

// Takes clicks from the bar and its sub-menus as well as direct calls that pass only an id, and
// hands them all to runMenuCommand().
void CMainLobby::onMenuCommand(Poker::scl::IMenu* menu, Poker::scl::IMenuItem* item, std::int32_t id)
{
    // A command of another menu than the bar is taken only when it is the bar's own item of
    // that id (the search descends into the sub-menus); direct calls come without a menu.
    if (menu != nullptr && menu != &m_menuBar && (item == nullptr || m_menuBar.findItem(id) != item))
        return;
    // Stored before the command runs, because runMenuCommand() is given only the id. A direct call
    // has no item, so the state is looked up by id.
    m_commandItemChecked = item != nullptr ? item->isChecked() : menuItemChecked(id);
    zad::base::callGuarded("CMainLobby::onMenuCommand", [&] { runMenuCommand(id); });
}

}  // namespace Poker::forms
