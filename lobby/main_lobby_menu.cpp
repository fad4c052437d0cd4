// The lobby's menu bar: six menus built from the lobby's menu layout, the language and
// display-currency sub-menus, and the five application-wide hot keys.
#include <QAction>
#include <QWidget>

#include <algorithm>
#include <iterator>

#include "app/manager/lobby_menu_layout.h"
#include "config/core/string_bundle.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "gui/language_names.h"
#include "gui/res_loader.h"
#include "lobby/main_lobby.h"
#include "scl/menu_item.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Pairs a command id with the tail of its text key. menuTextKey() puts "dlg.mainlobby.menu." in
// front, so 40101 reads the string "dlg.mainlobby.menu.lobby.login".
struct CMenuText
{
    std::int32_t id;
    const char* key;
};

// Sorted by id.
constexpr CMenuText kMenuTexts[] = {
    {0, "lobby.exit"},
    {40001, "lobby"},
    {40002, "account"},
    {40003, "game"},
    {40004, "options"},
    {40005, "language"},
    {40006, "help"},
    {40101, "lobby.login"},
    {40102, "account.create-account"},
    {40103, "options.animation"},
    {40104, "options.sound"},
    {40105, "lobby.cashier"},
    {40107, "game.create-table"},
    {40108, "account.change-password"},
    {40109, "account.change-address"},
    {40110, "account.change-email"},
    {40111, "lobby.logout"},
    {40112, "options.bet-amounts"},
    {40113, "options.auto-muck"},
    {40115, "game.hand-by-number"},
    {40116, "options.auto-blinds"},
    {40117, "options.auto-open-table"},
    {40118, "game.hands-history"},
    {40119, "game.find-player"},
    {40120, "game.find-tournament"},
    {40121, "account.avatarmngr"},
    {40122, "game.statistic"},
    {40123, "options.set-currency"},
    {40125, "options.skins-table"},
    {40126, "options.skins-cards"},
    {40143, "help.asvertising"},
    {40145, "options.bet-on-enter-pressed"},
    {40146, "options.disable-statistics"},
    {40147, "game.hands-history-options"},
    {40148, "game.my-tournaments"},
    {40149, "help.about"},
    {40150, "game.tile-tables"},
    {40151, "game.cascade-tables"},
    {40152, "options.run-it-twice"},
    {40153, "options.bank-up"},
    {40154, "options.hide-other-players-bank-up"},
    {40155, "help.support"},
    {40156, "help.connection-state"},
    {40157, "game.hot-keys"},
    {40164, "options.system-notifications"},
    {40165, "options.info-notifications"},
    {40166, "application-language"},
    {40167, "notification-language"},
    {40168, "options.quick-seating-and-auto-rebuy"},
    {40169, "account.verification"},
    {40170, "options.rates-slider"},
    {40171, "options.dont-open-tournament-lobby-on-start"},
    {40172, "options.fast-tournament-registration"},
    {40173, "options.disable-pop-up-chat-messages"},
    {40174, "options.disable-dealer-chat-messages"},
    {40175, "options.display-table-funds-in-bb"},
    {40176, "options.chinese-leaved-cards-display-option.full-deck"},
    {40177, "options.use-fold-as-fast-fold"},
    {40178, "options.daily-reset-statistics"},
    {40179, "options.dont-confirm-fold"},
    {40180, "options.reality-check"},
    {40181, "options.inactivity-autologout"},
    {40183, "options.enable-bounty-notifications"},
    {40193, "account.responsible-gaming"},
    {40194, "options.consider-re-register-in-spin"},
    {40195, "account.change-phone-number"},
    {40196, "options.settings-dialog"},
    {40197, "options.auto-straddle"},
    {40199, "account.tfa-settings"},
    {40209, "options.auto-ante"},
    {40210, "account.account-info"},
    {40212, "help.game-rules"},
    {40213, "options.display-currency"},
    {40215, "options.display-flag-on-avatar"},
    {40217, "account.referral-program"},
    {40218, "account.account-information-info"},
    {40221, "options.display-tournament-table-funds-in-bb"},
    {40222, "game.results"},
};

// An empty code is English, which the server and the account records name "en".
CStringUtf8 serverLanguage(const CStringUtf8& code)
{
    return code.empty() ? CStringUtf8("en") : code;
}

}  // namespace

// Finds the key by binary search, so a new row must go in at its place by id; a row out of order
// can be missed, and a missed id gives an empty key instead of an error.
CStringUtf8 CMainLobby::menuTextKey(std::int32_t id)
{
    // lower_bound stops at the first row whose id is not below the one asked for. For 40106, which
    // has no row, that is 40107, hence the equality test that follows.
    const auto* found = std::lower_bound(std::begin(kMenuTexts), std::end(kMenuTexts), id,
                                         [](const CMenuText& text, std::int32_t value) { return text.id < value; });
    // The end test must come first: an id above 40222 has no row to read.
    if (found == std::end(kMenuTexts) || found->id != id)
        return CStringUtf8();
    return CStringUtf8("dlg.mainlobby.menu.") + CStringUtf8(found->key);
}

// Opens a new menu on the bar and makes it the target of the append calls that follow. If either
// object cannot be created, m_currentMenu keeps its earlier value.
void CMainLobby::appendTopMenu(std::int32_t id)
{
    Poker::scl::IMenu* menu = Poker::scl::IMenu::createSubMenu(getString(menuTextKey(id)));
    if (menu == nullptr)
        return;
    menu->setEvents(this);
    Poker::scl::IMenuItem* item = Poker::scl::IMenuItem::createSubMenuItem(menu, CStringUtf8(), false);
    if (item == nullptr)
    {
        // No item took the menu over, so it has to be freed here.
        delete menu;
        return;
    }
    m_menuBar.appendItem(item);
    // Set last, so that later items only go into a menu that already hangs on the bar.
    m_currentMenu = menu;
}

Poker::scl::IMenuItem* CMainLobby::appendMenuItem(std::int32_t id)
{
    return appendShortcutItem(id, CStringUtf8(), false);
}

// Creates the item and adds it to the menu opened last. The result is null when no menu is open or
// creation fails, so callers that go on to use the item must test it. appendMenuItem() is the same
// call with no keys.
Poker::scl::IMenuItem* CMainLobby::appendShortcutItem(std::int32_t id, const CStringUtf8& keys, bool applicationWide)
{
    if (m_currentMenu == nullptr)
        return nullptr;
    Poker::scl::IMenuItem* item =
        Poker::scl::IMenuItem::createInstance(m_menuBar.kind(), getString(menuTextKey(id)), id, keys, applicationWide);
    if (item != nullptr)
        m_currentMenu->appendItem(item);
    return item;
}

// Adds a sub-menu with one entry per known language. An entry's command id is firstId plus its
// position in languageNames(): with 42000, the third language gets 42002. updateMenuStates()
// computes the notification ids the same way, so the two must change together. The series start at
// 41000 and 42000, which leaves room for 1000 languages in the first.
void CMainLobby::appendLanguageMenu(std::int32_t id, const char* titleKey, std::int32_t firstId,
                                    const std::function<bool(const CStringUtf8&)>& isChecked)
{
    if (m_currentMenu == nullptr)
        return;
    Poker::scl::IMenu* menu = Poker::scl::IMenu::createSubMenu(getString(CStringUtf8(titleKey)));
    if (menu == nullptr)
        return;
    Poker::scl::IMenuItem* holder = Poker::scl::IMenuItem::createSubMenuItem(menu, CStringUtf8(), false);
    if (holder == nullptr)
    {
        delete menu;
        return;
    }
    // The holder is created without an id; giving it one lets calls by id, such as
    // setItemEnabled(40167, ...), name the sub-menu as a whole.
    holder->setId(id);
    m_currentMenu->appendItem(holder);
    const auto& languages = Poker::gui::languageNames();
    for (std::size_t i = 0; i < languages.size(); ++i)
    {
        Poker::scl::IMenuItem* item = Poker::scl::IMenuItem::createInstance(
            menu->kind(), getString(languages[i].first), firstId + static_cast<std::int32_t>(i), CStringUtf8(), false);
        // A failed entry is skipped but its number is not reused, so the ids of the later
        // languages still match their positions.
        if (item == nullptr)
            continue;
        menu->appendItem(item);
        item->setChecked(isChecked(languages[i].second));
    }
}

// Rebuilds the whole bar in layout order, with m_currentMenu as the cursor: a top menu's id moves
// it, and the ids after that fill that menu. An id's place in the layout therefore decides which
// menu it lands in.
void CMainLobby::buildMenus()
{
    m_menuBar.clear();
    // Reset along with the bar, so that nothing is appended to a menu of the previous build.
    m_currentMenu = nullptr;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // Without a data model the address stays empty, and the game rules item is then left out.
    const CStringUtf8 gameRulesUrl =
        model != nullptr ? model->miniConfig().httpEndpointUrl(CStringUtf8("gameRulesURL")) : CStringUtf8();
    // With fewer than two languages there is nothing to choose. The flag drops the language menu
    // and both of its sub-menus.
    const bool languages = Poker::gui::languageNames().size() >= 2;
    for (const std::int32_t id : Poker::cc::kLobbyMenuLayout)
    {
        switch (id)
        {
        case 40001:
        case 40002:
        case 40003:
        case 40004:
        case 40006:
            appendTopMenu(id);
            break;
        case 40005:
            // Skipping this leaves the cursor on the previous menu. That does not misplace the
            // language sub-menus, since 40166 and 40167 test the same flag.
            if (languages)
                appendTopMenu(id);
            break;
        case 40000:
            // A separator is added only after a real item, so a menu cannot start with one or hold
            // two in a row, even when the items between two separators were left out. The
            // isEmpty() test also guards back().
            if (m_currentMenu != nullptr && !m_currentMenu->isEmpty() &&
                !m_currentMenu->items().back()->isSeparator())
                m_currentMenu->appendSeparator();
            break;
        case 0:
        case 40149:
            // The roles tell Qt which items are Quit and About; on macOS it moves them into the
            // application menu.
            if (Poker::scl::IMenuItem* item = appendMenuItem(id); item != nullptr && item->action() != nullptr)
                item->action()->setMenuRole(id == 0 ? QAction::QuitRole : QAction::AboutRole);
            break;
        case 40119:
            appendShortcutItem(id, CStringUtf8("Ctrl+F"), true);
            break;
        case 40120:
            appendShortcutItem(id, CStringUtf8("Ctrl+T"), true);
            break;
        case 40148:
            appendShortcutItem(id, CStringUtf8("Ctrl+R"), true);
            break;
        case 40150:
            appendShortcutItem(id, CStringUtf8("Ctrl+9"), true);
            break;
        case 40151:
            appendShortcutItem(id, CStringUtf8("Ctrl+0"), true);
            break;
        case 40172:
            if (Poker::scl::IMenuItem* item = appendMenuItem(id); item != nullptr && item->action() != nullptr)
            {
                const CStringUtf8 tip = getString(CStringUtf8("common-string.tournament.fast-registration-info"));
                item->action()->setToolTip(QString::fromUtf8(tip.c_str(), static_cast<int>(tip.size())));
            }
            break;
        case 40212:
            if (!gameRulesUrl.empty())
                appendMenuItem(id);
            break;
        case 40218:
            // Offered where the skin has the dialog.
            if (getResLoader().hasNode(CStringUtf8("/account-information-dialog")))
                appendMenuItem(id);
            break;
        case 40166:
            if (languages)
            {
                const CStringUtf8 current = getLanguageCode();
                // The codes are compared as they stand here, without the mapping of empty to "en"
                // that the notification menu uses.
                appendLanguageMenu(id, "dlg.mainlobby.menu.application-language", 41000,
                                   [&current](const CStringUtf8& code) { return code == current; });
            }
            break;
        case 40167:
            if (languages)
            {
                // A missing model and an account with no language set both end up as "en".
                const CStringUtf8 wanted =
                    serverLanguage(model != nullptr ? model->playerState().getAccountInfo().notificationLang
                                                    : CStringUtf8());
                // Both sides go through serverLanguage(), so a language listed with an empty code
                // is ticked for an account that says "en", and the other way round.
                appendLanguageMenu(id, "dlg.mainlobby.menu.notification-language", 42000,
                                   [&wanted](const CStringUtf8& code) { return serverLanguage(code) == wanted; });
            }
            break;
        case 40213:
            if (m_currentMenu != nullptr)
            {
                Poker::scl::IMenu* menu =
                    Poker::scl::IMenu::createSubMenu(getString(menuTextKey(40213)));
                if (menu == nullptr)
                    break;
                Poker::scl::IMenuItem* holder = Poker::scl::IMenuItem::createSubMenuItem(menu, CStringUtf8(), false);
                if (holder == nullptr)
                {
                    delete menu;
                    break;
                }
                holder->setId(id);
                m_currentMenu->appendItem(holder);
                // The call takes no argument, so the holder is given its id and attached to the
                // menu before it.
                rebuildDisplayCurrencyMenu();
            }
            break;
        // These ids get no item even if the layout lists them; without these cases the default
        // branch would add them.
        case 40125:
        case 40126:
        case 40146:
        case 40157:
        case 40168:
        case 40170:
        case 40176:
        case 40177:
        case 40178:
        case 40202:
            break;
        // Any other id becomes a plain item. A new one needs a row in kMenuTexts too, or its text
        // is looked up with an empty key.
        default:
            appendMenuItem(id);
            break;
        }
    }
    // A menu never ends with a separator.
    for (Poker::scl::IMenuItem* top : m_menuBar.items())
    {
        // A separator is left at the end when the items after it were skipped. Removing one is
        // enough, because the 40000 case never puts two side by side.
        Poker::scl::IMenu* menu = top->subMenu();
        if (menu != nullptr && !menu->isEmpty() && menu->items().back()->isSeparator())
            delete menu->removeItem(menu->items().back());
    }
    // With the cursor cleared, a later append call outside a build does nothing.
    m_currentMenu = nullptr;
    installMenuBar();
}

void CMainLobby::installMenuBar()
{
    setMenuBar(&m_menuBar);
    // Above the lobby's own window, which covers the main window's whole area.
    if (QWidget* bar = m_menuBar.widget())
        bar->raise();
}

}  // namespace Poker::forms
