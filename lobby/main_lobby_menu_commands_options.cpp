// The Options and Language menus' commands: the table options stored and handed to the
// application object, the notification switches and language sent to the room, the application
// language and the display currency with its sub-menu.
#include <QAction>

#include "app/manager/app_manager.h"
#include "config/core/string_bundle.h"
#include "config/currency_cache.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "gui/language_names.h"
#include "lobby/main_lobby.h"
#include "scl/menu_item.h"
#include "services/settings.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The item of "no display currency" carries '_' as its money type.
constexpr std::int64_t kNoDisplayMoneyType = '_';
// The range holds 100 ids and must stay in step with the limits tested in runMenuCommand; an id
// outside it would not reach selectDisplayCurrency from there.
constexpr std::int32_t kFirstCurrencyItem = 43000;
constexpr std::int32_t kLastCurrencyItem = 43099;

// Null when the services are absent or of another type. Options with a settings key are still
// stored in that case.
Poker::cc::CAppManager* optionsAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// Gates the two big-blind conversion commands. Without a configuration it reports false, and those
// commands change nothing.
bool tableFundsInBigBlinds()
{
    const Poker::common::CPokerConfiguration* configuration = Poker::common::CPokerConfiguration::instance();
    return configuration != nullptr && configuration->property("useTableFundsToBbConversion").toBool();
}

// An option stored under its settings key and then set on the application object.
struct COptionCommand
{
    std::int32_t id;
    const char* key;  // null: the setter stores it, or nothing is stored
    // A member pointer of the options base class, called through the application object in
    // applyOptionCommand.
    void (Poker::gui::CGameOptionsHolder::*set)(bool);
};

// Searched by id and the first match wins, so the order of rows is free but a repeated id would
// hide the later row. A new row also needs its id in isOptionCommand, or the menu command will not
// get here.
const COptionCommand kOptionCommands[] = {
    {40103, "Animation", &Poker::gui::CGameOptionsHolder::setAnimation},
    {40104, "Sound", &Poker::gui::CGameOptionsHolder::setSound},
    {40112, "DisplayBetAmounts", &Poker::gui::CGameOptionsHolder::setDisplayBetAmounts},
    {40215, "DisplayFlagOnAvatar", &Poker::gui::CGameOptionsHolder::setDisplayFlagOnAvatar},
    {40117, "AutoOpenTable", &Poker::gui::CGameOptionsHolder::setAutoOpenTable},
    {40145, "BetOnEnterPressed", &Poker::gui::CGameOptionsHolder::setBetOnEnterPressed},
    {40146, "DisableStatistics", &Poker::gui::CGameOptionsHolder::setDisableStatistics},
    {40171, "DontOpenTournLobbyOnStart", &Poker::gui::CGameOptionsHolder::setDontOpenTournLobbyOnStart},
    {40113, "MuckLosingHand", &Poker::gui::CGameOptionsHolder::setMuckLosingHand},
    {40116, "AutoPostBlinds", &Poker::gui::CGameOptionsHolder::setAutoPostBlinds},
    {40209, "AutoPostAnte", &Poker::gui::CGameOptionsHolder::setAutoPostAnte},
    {40152, nullptr, &Poker::gui::CGameOptionsHolder::setRunItTwice},
    {40153, "BankUp", &Poker::gui::CGameOptionsHolder::setBankUp},
    {40154, "HideOtherPlayersBankUp", &Poker::gui::CGameOptionsHolder::setHideOtherPlayersBankUp},
    {40173, "DisablePopUpChatMessages", &Poker::gui::CGameOptionsHolder::setDisablePopUpChatMessages},
    {40174, "DisableDealerChatMessages", &Poker::gui::CGameOptionsHolder::setDisableDealerChatMessages},
    {40179, "DontConfirmFold", &Poker::gui::CGameOptionsHolder::setDontConfirmFold},
    {40197, nullptr, &Poker::gui::CGameOptionsHolder::setAutoStraddle},
};

}  // namespace

// An item missing from the menu counts as unchecked.
bool CMainLobby::menuItemChecked(std::int32_t id) const
{
    const Poker::scl::IMenuItem* item = m_menuBar.findItem(id);
    return item != nullptr && item->isChecked();
}

// Handles an id in three steps: the inverted bounty option, the table of plain switches, then the
// options that need a special call. The first two can store a value without the application
// object; the last step needs it.
void CMainLobby::applyOptionCommand(std::int32_t id, bool checked)
{
    Poker::cc::CSettings settings;
    if (id == 40183)
    {
        // The stored value says that bounty notifications are off.
        settings.setBool(CStringUtf8("BountyMsgBox"), !checked);
        return;
    }
    Poker::cc::CAppManager* app = optionsAppManager();
    for (const COptionCommand& option : kOptionCommands)
    {
        if (option.id != id)
            continue;
        // The value is stored before the setter runs, so anything the setter reads back from the
        // settings is already current. For 40152 and 40197 the key is null and the setter alone is
        // called.
        if (option.key != nullptr)
            settings.setBool(CStringUtf8(option.key), checked);
        if (app != nullptr)
            (app->*option.set)(checked);
        return;
    }
    // From here on the application object does all the work, so without it there is nothing to do.
    if (app == nullptr)
        return;
    switch (id)
    {
    case 40178:
        app->setDailyResetStatistics(checked);
        break;
    case 40172:
        app->savePlayerSpecificOption(checked);
        break;
    case 40194:
        app->setConsiderReRegisterInSpin(checked);
        break;
    case 40175:
        // With the conversion turned off in the configuration the command is ignored; the
        // tournament variant below follows the same rule.
        if (tableFundsInBigBlinds())
            app->setConvertTableFundsToBB(checked);
        break;
    case 40221:
        if (tableFundsInBigBlinds())
            app->setConvertTournamentTableFundsToBB(checked);
        break;
    case 40176:
        // This option is a number and not a switch: checked gives 1, unchecked gives 0.
        app->setChineseLeavedCardsDisplayOption(checked ? 1 : 0);
        break;
    default:
        break;
    }
}

// The request carries the language and both switches at once, so the values that are not being
// changed are taken from the account. Clearing 40165 while system notifications are on sends info
// false and system true, with the language as it was.
void CMainLobby::applyNotificationSwitch(std::int32_t id, bool checked)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    const Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
    const bool info = id == 40165 ? checked : account.sendInfoNotifications;
    const bool system = id == 40164 ? checked : account.sendSystemNotifications;
    model->requestChangeNotificationDetails(account.notificationLang, info, system,
                                            static_cast<Poker::gui::IPokerDialog*>(this));
}

// The id's offset from 42000 is the index into the language table: 42002 selects entry 2. The item
// is ticked before the model is looked up, so it is marked even when no request follows.
void CMainLobby::applyNotificationLanguage(std::int32_t id)
{
    const auto& languages = Poker::gui::languageNames();
    const auto index = static_cast<std::size_t>(id - 42000);
    // An id below the base would turn into a huge unsigned index; it is rejected here, before the
    // table is read.
    if (id < 42000 || index >= languages.size())
        return;
    if (Poker::scl::IMenuItem* item = m_menuBar.findItem(id))
        item->setChecked(true);
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    // The table may hold an empty code, which is sent as "en". The comparison below uses the
    // replaced code, so an account already set to "en" causes no request.
    const CStringUtf8 code = languages[index].second.empty() ? CStringUtf8("en") : languages[index].second;
    const Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
    if (account.notificationLang == code)
        return;
    // Both switches are passed on unchanged, since the request replaces them together with the
    // language.
    model->requestChangeNotificationDetails(code, account.sendInfoNotifications, account.sendSystemNotifications,
                                            static_cast<Poker::gui::IPokerDialog*>(this));
}

// Reached through the deferred call in runMenuCommand, so the language table is checked again here
// instead of trusting the earlier range test. Unlike the notification language, an empty code is
// passed on as it stands.
void CMainLobby::applyApplicationLanguage(std::int32_t id)
{
    const auto& languages = Poker::gui::languageNames();
    const auto index = static_cast<std::size_t>(id - 41000);
    if (id < 41000 || index >= languages.size())
        return;
    const CStringUtf8 code = languages[index].second;
    CStringUtf8 current;
    {
        // The suffix is shared state guarded by the holder's lock, so it is copied under it. The
        // block ends before setStringsSuffix is called, so the switch does not run with this lock
        // held.
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        current = global.suffix;
    }
    if (code == current)
        return;
    if (Poker::cc::CAppManager* app = optionsAppManager())
        app->setStringsSuffix(code);
}

// The money type comes from the item's data, because the id gives just a position in the menu and
// that position can stand for another currency after a rebuild.
void CMainLobby::selectDisplayCurrency(std::int32_t id)
{
    const Poker::scl::IMenuItem* item = m_menuBar.findItem(id);
    Poker::cc::CAppManager* app = optionsAppManager();
    if (item == nullptr || app == nullptr)
        return;
    app->setDisplayMoneyType(static_cast<std::int32_t>(item->data()));
}

// Empties the sub-menu and fills it again, first with the item for no currency, then with the
// room's list. Without a data model the first item is the whole menu, and it is ticked.
void CMainLobby::rebuildDisplayCurrencyMenu()
{
    Poker::scl::IMenuItem* holder = m_menuBar.findItem(40213);
    Poker::scl::IMenu* menu = holder != nullptr ? holder->subMenu() : nullptr;
    if (menu == nullptr)
        return;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const std::vector<int> moneyTypes =
        model != nullptr ? model->currencies().displayMoneyTypes() : std::vector<int>();
    const std::int32_t shown = model != nullptr ? model->getDisplayMoneyType() : kNoDisplayMoneyType;
    menu->clear();
    // An item that cannot be created is skipped. Its id is still used up by the loop below, so the
    // ids keep matching the positions in the room's list.
    auto append = [menu](const CStringUtf8& text, std::int32_t id, std::int64_t moneyType, bool checked) {
        Poker::scl::IMenuItem* item = Poker::scl::IMenuItem::createInstance(menu->kind(), text, id, CStringUtf8(), false);
        if (item == nullptr)
            return;
        // selectDisplayCurrency reads this value back, so an item without it would select the
        // wrong money type.
        item->setData(moneyType);
        menu->appendItem(item);
        item->setChecked(checked);
    };
    append(getString(CStringUtf8("dlg.mainlobby.menu.options.display-currency.unknown")), 40214, kNoDisplayMoneyType,
           shown == kNoDisplayMoneyType);
    // The room's list is bounded by the range of the currency commands.
    std::int32_t id = kFirstCurrencyItem;
    // The model is not tested inside the loop: without one the list is empty and the body does not
    // run.
    for (const int moneyType : moneyTypes)
    {
        // With 120 currencies the first 100 get the ids 43000 to 43099 and the other 20 are left
        // out.
        if (id > kLastCurrencyItem)
            break;
        append(model->currencies().currencyByMoneyType(moneyType).fullName(), id, moneyType, moneyType == shown);
        ++id;
    }
}

}  // namespace Poker::forms
