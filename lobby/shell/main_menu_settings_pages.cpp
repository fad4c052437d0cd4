// The settings and display-currency pages of the main menu: the switches of the player's game
// options, the skin rows and the display currency.
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "app/manager/app_manager.h"
#include "app/ui_idiom.h"
#include "config/currency_cache.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "lobby/shell/main_menu_panel.h"
#include "lobby/shell/main_menu_windows.h"
#include "protocol/records/currency_info.h"
#include "scl/view_stack_controller.h"
#include "services/settings.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
using Poker::gui::CGameOptionsHolder;

namespace
{

// The skin title keys serve twice: as the text of the settings row and, on phones, as the title of
// the view the tap pushes, so a row and the page it opens carry the same words.
constexpr const char* kTableSkinsTitle = "dlg.mainlobby.menu.options.skins-table";
constexpr const char* kCardSkinsTitle = "dlg.mainlobby.menu.options.skins-cards";
constexpr const char* kDisplayCurrencyTitle = "dlg.mainlobby.menu.options.display-currency";
constexpr const char* kSettingsPagesBackKey = "common-string.button.back";
// Stands for no chosen currency: it is the value of the first row on the display-currency page,
// the fallback when there is no data model, and the case that leaves the settings row's right text
// empty.
constexpr std::int32_t kNoDisplayCurrency = '_';

Poker::cc::CAppManager* mainMenuSettingsPagesApplication()
{
    // The cast yields null both when no services are set and when they are not a CAppManager, so
    // the switch and currency code tests the result before using it.
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// Who a switch writes to.
enum class SwitchPolicy
{
    // The table's holder only when the menu has one; else the settings key and the application.
    Holder,
    // The settings key and the application, read through the effective holder.
    ApplicationWrite,
    // The settings key and the application, read from the application.
    ApplicationOnly,
    // The effective holder's setter alone.
    SetterOnly,
};

// Describes one switch as data, so that a single loop builds the rows and a single function flips
// them. The accessors are pointers to CGameOptionsHolder members, which lets the same entry act on
// a table's holder and on the application manager alike.
struct SwitchRow
{
    // Looked up with isKnownActionCode when the page is built; a switch whose code is not known
    // gets no row.
    std::int32_t code;
    const char* key;
    bool (CGameOptionsHolder::*get)() const;
    void (CGameOptionsHolder::*set)(bool);
    // Read by writeApplicationOption alone, which the SetterOnly policy does not reach.
    const char* settingsKey;
    SwitchPolicy policy;
};

// The switches in the page's order.
const SwitchRow kSwitches[] = {
    {40103, "dlg.mainlobby.menu.options.animation", &CGameOptionsHolder::getAnimation, &CGameOptionsHolder::setAnimation,
     "Animation", SwitchPolicy::Holder},
    {40104, "dlg.mainlobby.menu.options.sound", &CGameOptionsHolder::getSound, &CGameOptionsHolder::setSound, "Sound",
     SwitchPolicy::Holder},
    {40174, "dlg.mainlobby.menu.options.disable-dealer-chat-messages",
     &CGameOptionsHolder::getDisableDealerChatMessages, &CGameOptionsHolder::setDisableDealerChatMessages,
     "DisableDealerChatMessages", SwitchPolicy::Holder},
    {40112, "dlg.mainlobby.menu.options.bet-amounts", &CGameOptionsHolder::getDisplayBetAmounts,
     &CGameOptionsHolder::setDisplayBetAmounts, "DisplayBetAmounts", SwitchPolicy::Holder},
    {40215, "dlg.mainlobby.menu.options.display-flag-on-avatar", &CGameOptionsHolder::getDisplayFlagOnAvatar,
     &CGameOptionsHolder::setDisplayFlagOnAvatar, "DisplayFlagOnAvatar", SwitchPolicy::Holder},
    {40117, "dlg.mainlobby.menu.options.auto-open-table", &CGameOptionsHolder::getAutoOpenTable,
     &CGameOptionsHolder::setAutoOpenTable, "AutoOpenTable", SwitchPolicy::ApplicationWrite},
    {40113, "dlg.mainlobby.menu.options.auto-muck", &CGameOptionsHolder::getMuckLosingHand,
     &CGameOptionsHolder::setMuckLosingHand, "MuckLosingHand", SwitchPolicy::Holder},
    {40116, "dlg.mainlobby.menu.options.auto-blinds", &CGameOptionsHolder::getAutoPostBlinds,
     &CGameOptionsHolder::setAutoPostBlinds, "AutoPostBlinds", SwitchPolicy::Holder},
    {40209, "dlg.mainlobby.menu.options.auto-ante", &CGameOptionsHolder::getAutoPostAnte,
     &CGameOptionsHolder::setAutoPostAnte, "AutoPostAnte", SwitchPolicy::Holder},
    {40179, "dlg.mainlobby.menu.options.dont-confirm-fold", &CGameOptionsHolder::getDontConfirmFold,
     &CGameOptionsHolder::setDontConfirmFold, "DontConfirmFold", SwitchPolicy::ApplicationOnly},
};

// Kept out of kSwitches because it depends on the configuration; when that enables the conversion,
// the row is appended after all the others.
const SwitchRow kTableFundsSwitch = {40175,
                                     "dlg.mainlobby.menu.options.display-table-funds-in-bb",
                                     &CGameOptionsHolder::getConvertTableFundsToBB,
                                     &CGameOptionsHolder::setConvertTableFundsToBB,
                                     "",
                                     SwitchPolicy::SetterOnly};

// Writes the key and tells the application; the settings synchronise when they go.
void writeApplicationOption(const SwitchRow& row, bool value)
{
    Poker::cc::CAppManager* app = mainMenuSettingsPagesApplication();
    {
        // The inner block ends the settings object before the application's setter runs, so the
        // key is already stored when the application reacts to the new value.
        Poker::cc::CSettings settings;
        settings.setBool(CStringUtf8(row.settingsKey), value);
    }
    // Without an application the key is still written, and only the immediate effect is skipped.
    if (app != nullptr)
        (app->*row.set)(value);
}

// Negates the value as it stands at the moment of the tap, not as it was when the row was built,
// so a change made elsewhere in between is respected. A null target for the row's policy makes the
// tap change nothing.
void flipSwitch(const SwitchRow& row, CGameOptionsHolder* tableHolder, CGameOptionsHolder* effective)
{
    Poker::cc::CAppManager* app = mainMenuSettingsPagesApplication();
    switch (row.policy)
    {
    case SwitchPolicy::Holder:
        // In a table's menu the change stays with that holder: with its sound on, getSound gives
        // true, setSound(false) is called, and the return skips the write of the "Sound" key
        // below.
        if (tableHolder != nullptr)
        {
            (tableHolder->*row.set)(!(tableHolder->*row.get)());
            return;
        }
        if (app != nullptr)
            writeApplicationOption(row, !(app->*row.get)());
        return;
    case SwitchPolicy::ApplicationWrite:
        if (effective != nullptr)
            writeApplicationOption(row, !(effective->*row.get)());
        return;
    case SwitchPolicy::ApplicationOnly:
        if (app != nullptr)
            writeApplicationOption(row, !(app->*row.get)());
        return;
    case SwitchPolicy::SetterOnly:
        if (effective != nullptr)
            (effective->*row.set)(!(effective->*row.get)());
        return;
    }
}

}  // namespace

// ---- Settings page ----

void IMainMenuPanel::buildSettingsPage()
{
    // Each of these rows depends on its action code, so a row's index on this page is not fixed.
    // Handlers must use the index they are given rather than assume a position.
    if (Poker::cc::CAppManager::isKnownActionCode(40125))
        addSkinRow(kTableSkinsTitle, "skins_table", false);
    if (Poker::cc::CAppManager::isKnownActionCode(40126))
        addSkinRow(kCardSkinsTitle, "", true);

    if (Poker::cc::CAppManager::isKnownActionCode(40213))
    {
        CMainMenuRow currencyRow;
        currencyRow.fillCell = [this](std::int32_t, bool, Poker::scl::CTouchedListViewCellData& cell) {
            if (Poker::scl::CTouchedListViewCellItem* left = cell.item("leftText"))
                left->text = Poker::utils::removeMnemonic(dialog().getString(kDisplayCurrencyTitle));
            if (Poker::scl::CTouchedListViewCellItem* right = cell.item("rightText"))
            {
                // Read on each draw, so a newly chosen currency appears the next time the cell is
                // filled, without rebuilding the rows. The model is tested again below because the
                // currency lookup needs it.
                const std::int32_t moneyType = m_model != nullptr ? m_model->getDisplayMoneyType() : kNoDisplayCurrency;
                right->text = moneyType == kNoDisplayCurrency || m_model == nullptr
                                  ? CStringUtf8()
                                  : m_model->currencies().currencyByMoneyType(moneyType).name();
            }
            if (Poker::scl::CTouchedListViewCellItem* image = cell.item("rightImage"); image != nullptr && !disclosureImage.isNull())
                image->image = disclosureImage;
        };
        currencyRow.onActivate = [this](std::int32_t, bool animated) {
            list->clearSelectionDelayed();
            // The page is opened from a deferred call, not inside the list's own tap handling; the
            // `animated` flag is captured by value because the handler has returned by then.
            dialog().postDeferredCall(
                [this, animated] {
                    openPage(kDisplayCurrencyPage, CStringUtf8(kDisplayCurrencyTitle), CStringUtf8(), animated);
                },
                true);
        };
        rows.push_back(std::move(currencyRow));
    }

    // Pointers are enough here, and the row closures may keep them, because every entry they refer
    // to is a constant at namespace scope that outlives the panel's rows.
    std::vector<const SwitchRow*> switches;
    for (const SwitchRow& row : kSwitches)
        switches.push_back(&row);
    if (Poker::common::CPokerConfiguration::instance()->useTableFundsToBbConversion())
        switches.push_back(&kTableFundsSwitch);
    for (const SwitchRow* row : switches)
    {
        if (!Poker::cc::CAppManager::isKnownActionCode(row->code))
            continue;
        CMainMenuRow made;
        // The label is resolved once, when the page is built, while the tick is read at every
        // draw. A changed text therefore needs buildRows, a changed option only a refresh.
        const CStringUtf8 shown = Poker::utils::removeMnemonic(dialog().getString(CStringUtf8(row->key)));
        made.fillCell = [this, row, shown](std::int32_t, bool, Poker::scl::CTouchedListViewCellData& cell) {
            if (Poker::scl::CTouchedListViewCellItem* left = cell.item("leftText"))
                left->text = shown;
            CGameOptionsHolder* holder = effectiveOptionsHolder();
            // The tick doubles as the row in checkImages: an option that is on gives 1, one that
            // is off or has no holder gives 0. The bounds test below matters for short image
            // lists: with a single row, tick 1 fails 1 < 1 and the cell's picture is left
            // untouched.
            const std::int32_t tick = holder != nullptr && (holder->*row->get)() ? 1 : 0;
            Poker::scl::CTouchedListViewCellItem* right = cell.item("rightImage");
            if (right != nullptr && checkImages.columns() > 0 && tick < checkImages.rows())
                right->image = checkImages.at(0, tick);
        };
        made.onActivate = [this, row](std::int32_t, bool) {
            // The flip comes before the refresh, since refilling the cells reads the option again
            // and would otherwise draw the old tick.
            flipSwitch(*row, optionsHolder, effectiveOptionsHolder());
            // Passes the row whose sub-panel is shown, or -1 when there is none, because tapping a
            // switch does not change which sub-panel is beside the list.
            list->clearSelectionAnimated(keptRow);
            list->refresh();
        };
        rows.push_back(std::move(made));
    }
}

// Makes a new panel on each call and leaves it to the caller: addSkinRow destroys it after a
// probe, showSkinPanel hands it on for display. `withStack` affects the chooser alone; the manager
// is given the view stack in either case.
Poker::gui::IPokerPanel* IMainMenuPanel::makeSkinPanel(bool manager, bool cards, bool withStack)
{
    Poker::gui::IPokerDialog& owner = dialog();
    Poker::gui::CPokerDialogsHolder* holder = owner.holder();
    // A menu whose dialog has no holder of its own falls back to the application as the dialogs
    // holder.
    if (holder == nullptr)
        holder = mainMenuSettingsPagesApplication();
    const std::int32_t kind = window().kind();
    if (manager)
    {
        const TableSkinManagerFactory& factory = tableSkinManagerFactory();
        if (!factory)
            return nullptr;
        // An override such as "/a" gives "/a/table_skin_manager"; without an override the factory
        // receives an empty node.
        const CStringUtf8 node = nodeOverride.empty() ? CStringUtf8() : nodeOverride + "/table_skin_manager";
        // Splits the manager's categories between the two skin rows: 2 and 3 for cards, 0 and 1
        // for tables. The sets do not overlap, so neither row offers the other's categories.
        const std::set<std::int32_t> categories = cards ? std::set<std::int32_t>{2, 3} : std::set<std::int32_t>{0, 1};
        return factory(kind, m_model, holder, owner.getResLoader(), owner, node, viewStack, categories);
    }
    const SkinSelectionFactory& factory = skinSelectionFactory();
    if (!factory)
        return nullptr;
    // The chooser learns whether it belongs to a table's menu from the node override, by the
    // presence of "mainmenutable" anywhere in it.
    const bool inTable = nodeOverride.find(CStringUtf8("mainmenutable")) != nodeOverride.end();
    return factory(kind, m_model, holder, inTable, cards ? 1 : 0, withStack ? viewStack : nullptr);
}

void IMainMenuPanel::addSkinRow(const char* key, const char* name, bool cards)
{
    // The probes: the skin manager when the skin describes it, else the chooser, else no row.
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    bool manager = false;
    // Needed beside `manager`, which is false both when the chooser was found and when neither
    // panel was.
    bool found = false;
    for (const bool probeManager : {true, false})
    {
        // The chooser's probe goes without the view stack.
        std::unique_ptr<Poker::gui::IPokerPanel> probe(makeSkinPanel(probeManager, cards, probeManager));
        // The panel itself names its skin node, so one has to be made just to ask. The probe dies
        // at the end of its iteration; only the kind that matched is remembered, and a tap makes a
        // fresh panel.
        if (probe != nullptr && loader.hasNode(probe->panelDialog()->getSkinNodeName()))
        {
            manager = probeManager;
            found = true;
            break;
        }
    }
    if (!found)
        return;

    CMainMenuRow row;
    row.name = name;
    const CStringUtf8 shown = Poker::utils::removeMnemonic(dialog().getString(CStringUtf8(key)));
    row.fillCell = [this, shown](std::int32_t, bool selected, Poker::scl::CTouchedListViewCellData& cell) {
        if (Poker::scl::CTouchedListViewCellItem* left = cell.item("leftText"))
            left->text = shown;
        // Phones push the panel as a new view, hence the disclosure picture. Elsewhere the panel
        // appears beside the list, so the selected row is marked by its background instead.
        if (Poker::cc::isPhoneIdiom())
        {
            if (Poker::scl::CTouchedListViewCellItem* right = cell.item("rightImage"); right != nullptr && !disclosureImage.isNull())
                right->image = disclosureImage;
        }
        else if (selected && !markedImage.isNull())
        {
            cell.background = markedImage;
        }
    };
    row.onActivate = [this, manager, cards](std::int32_t index, bool animated) {
        showSkinPanel(manager, cards, index, animated);
    };
    rows.push_back(std::move(row));
}

void IMainMenuPanel::showSkinPanel(bool manager, bool cards, std::int32_t row, bool animated)
{
    if (Poker::cc::isPhoneIdiom())
    {
        dialog().postDeferredCall(
            [this, manager, cards, animated] {
                // Tested when the deferred call runs and before the panel is made, so that no
                // panel is created without a stack to push it on.
                if (viewStack == nullptr)
                    return;
                Poker::gui::IPokerPanel* made = dialog().createPanel(
                    contentArea, [&]() -> Poker::gui::IPokerPanel* { return makeSkinPanel(manager, cards, true); },
                    true, true);
                if (made == nullptr)
                    return;
                viewStack->push(made->panelWindow(),
                                new Poker::scl::CViewStackViewInfo{CStringUtf8(cards ? kCardSkinsTitle : kTableSkinsTitle),
                                                                   CStringUtf8(kSettingsPagesBackKey), CStringUtf8()},
                                animated);
            },
            true);
        list->clearSelectionDelayed();
        return;
    }
    // Tapping the row whose panel is already shown leaves that panel and its state alone instead
    // of building another.
    if (row == keptRow)
        return;
    // A panel still pending from an earlier row is handed to the view stack first, before this row
    // becomes the kept one and brings its own.
    presentPendingPanel();
    keptRow = row;
    // The card chooser beside the menu goes without the view stack.
    Poker::gui::IPokerPanel* panel = makeSkinPanel(manager, cards, manager || !cards);
    if (panel == nullptr)
        return;
    showSubPanel(panel, CStringUtf8(), animated, CStringUtf8());
    // The row stays selected as the kept row, so nothing else presents the panel: left pending,
    // the next skin row's panel would wait beneath this one and the player see the wrong kind.
    presentPendingPanel();
}

// ---- Display-currency page ----

void IMainMenuPanel::buildDisplayCurrencyPage()
{
    std::vector<int> moneyTypes;
    if (m_model != nullptr)
        moneyTypes = m_model->currencies().displayMoneyTypes();
    // Puts the row for no currency at index 0, ahead of the model's types: two types from the
    // model make three rows, and without a model this is the only one.
    moneyTypes.insert(moneyTypes.begin(), kNoDisplayCurrency);
    // All the row closures share this one constant list, which lives as long as any of them, so an
    // index means the same currency when drawing and when tapping.
    const auto shared = std::make_shared<const std::vector<int>>(std::move(moneyTypes));
    for (std::size_t i = 0; i < shared->size(); ++i)
    {
        CMainMenuRow row;
        row.value = (*shared)[i];
        row.fillCell = [this, shared](std::int32_t index, bool, Poker::scl::CTouchedListViewCellData& cell) {
            // The index comes from the list, not from the closure, so it is checked against the
            // shared values before use; one out of range leaves the cell as it is.
            if (index < 0 || static_cast<std::size_t>(index) >= shared->size())
                return;
            const int moneyType = (*shared)[index];
            if (Poker::scl::CTouchedListViewCellItem* left = cell.item("leftText"))
                left->text = moneyType == kNoDisplayCurrency
                                 ? dialog().getString("dlg.mainlobby.menu.options.display-currency.unknown")
                                 : (m_model != nullptr ? m_model->currencies().currencyByMoneyType(moneyType).fullName()
                                                       : CStringUtf8());
            // Without a model the current type counts as '_', so the first row carries the tick.
            const std::int32_t current = m_model != nullptr ? m_model->getDisplayMoneyType() : kNoDisplayCurrency;
            const std::int32_t tick = moneyType == current ? 1 : 0;
            Poker::scl::CTouchedListViewCellItem* right = cell.item("rightImage");
            if (right != nullptr && checkImages.columns() > 0 && tick < checkImages.rows())
                right->image = checkImages.at(0, tick);
        };
        row.onActivate = [this, shared](std::int32_t index, bool) {
            if (index < 0 || static_cast<std::size_t>(index) >= shared->size())
                return;
            const int moneyType = (*shared)[index];
            // No row is kept on this page: the choice is shown by the tick, not by a lasting
            // selection.
            list->clearSelectionAnimated(-1);
            // The new type first: the refresh fills the cells again at once, and they show its check.
            if (Poker::cc::CAppManager* app = mainMenuSettingsPagesApplication())
                app->setDisplayMoneyType(moneyType);
            list->refresh();
        };
        rows.push_back(std::move(row));
    }
}

}  // namespace Poker::forms
