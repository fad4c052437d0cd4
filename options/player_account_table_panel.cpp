/*
 * Connects the controls of the account menu's table page to their counterparts on a live table
 * window. The controls are made in the page's constructor, bound to skin nodes in
 * setupTableControls, brought up to date in refreshTableControls and released in the page's
 * destructor. State flows from the table to the page on a refresh, and user actions flow back
 * through handleTableClick and onCheck; both directions look up the partner by control id with
 * counterpartOf. The cash or tournament choice comes from isTournamentTable and selects the skin
 * subtree as well as the controls that are set up, so the two must agree.
 */
#include "options/player_account_table_panel.h"

#include "app/manager/app_manager.h"
#include "app/ui_idiom.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "gui/res_loader.h"
#include "lobby/shell/navigation_controller_panel.h"
#include "options/player_account_nav_controller_panel.h"
#include "protocol/gamestate/base_seat.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/window/table_dialog_base.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
using Poker::scl::IWindow;

namespace
{

// Unlike the check box and label overloads below, this one does not test isValid, so callers test
// the result with playerAccountTablePanelValid or pass it to a helper that does.
IWindow* playerAccountTablePanelWindowOf(Poker::scl::IButton* button)
{
    return button != nullptr ? button->buttonWindow() : nullptr;
}

IWindow* playerAccountTablePanelWindowOf(const std::unique_ptr<Poker::scl::IButton>& button)
{
    return playerAccountTablePanelWindowOf(button.get());
}

// Returns null for an invalid window as well as for a missing control, so one null test is enough
// for callers. It covers rows that were never made, such as fundsInBbRow when the configuration
// switch is off.
IWindow* playerAccountTablePanelWindowOf(const std::unique_ptr<Poker::scl::ICheckBox>& box)
{
    auto* window = dynamic_cast<IWindow*>(box.get());
    return window != nullptr && window->isValid() ? window : nullptr;
}

IWindow* playerAccountTablePanelWindowOf(const std::unique_ptr<Poker::scl::IStatic>& label)
{
    auto* window = dynamic_cast<IWindow*>(label.get());
    return window != nullptr && window->isValid() ? window : nullptr;
}

bool playerAccountTablePanelValid(IWindow* window)
{
    return window != nullptr && window->isValid();
}

// Null when the application services are not set or are of another type; callers test the result
// before use.
Poker::cc::CAppManager* appManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

}  // namespace

IPlayerAccountTablePanel::~IPlayerAccountTablePanel() = default;

// A missing table or missing game data counts as a cash table. The answer is worked out afresh on
// each call, from the same test that setup, refresh and controlsNodePrefix rely on.
bool IPlayerAccountTablePanel::isTournamentTable() const
{
    const Poker::gui::CGameDataHelperBase* data = m_table != nullptr ? m_table->gameData() : nullptr;
    return data != nullptr && data->tableInfo().m_tour != 0;
}

// Called from the constructor body of CPlayerAccountTablePanelImpl, when both bases exist and can
// be handed out as event receivers. Buttons report to the page through buttonEvents, check boxes
// to this object's onCheck. Rebuy and add-on rows are made for cash tables too, but
// setupTableControls binds them for tournaments only.
void IPlayerAccountTablePanel::createTableControls(std::int32_t kind, Poker::scl::IButtonEvents* buttonEvents)
{
    // Read once and kept, because it decides whether fundsInBbRow holds controls at all. Setup
    // dereferences that row under this flag, so reading the configuration again later could meet
    // null pointers.
    m_fundsInBb = Poker::common::CPokerConfiguration::instance()->useTableFundsToBbConversion();
    for (auto* button : {&addMoneyButton, &backButton, &backAnywhereButton, &sitOutNextBbAnywhereButton,
                         &sitOutNextHandAnywhereButton})
        button->reset(Poker::scl::IButton::createInstance(kind, buttonEvents, false, false));
    for (Row* row : {&sitOutNextBbRow, &sitOutRow, &muckRow, &noStraddleRow, &autoRebuyRow, &autoRebuy2xRow,
                     &autoAddonRow, &autoOpenTableRow})
    {
        row->label.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        row->box.reset(Poker::scl::ICheckBox::createInstance(kind, this));
    }
    if (m_fundsInBb)
    {
        fundsInBbRow.label.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        fundsInBbRow.box.reset(Poker::scl::ICheckBox::createInstance(kind, this));
    }
}

// Releases the controls in the reverse of their creation order, the box before its label in a row.
// Resetting an empty pointer does nothing, so the row that may not have been made needs no test.
void IPlayerAccountTablePanel::destroyTableControls()
{
    for (Row* row : {&fundsInBbRow, &autoOpenTableRow, &autoAddonRow, &autoRebuy2xRow, &autoRebuyRow, &noStraddleRow,
                     &muckRow, &sitOutRow, &sitOutNextBbRow})
    {
        row->box.reset();
        row->label.reset();
    }
    for (auto* button : {&sitOutNextHandAnywhereButton, &sitOutNextBbAnywhereButton, &backAnywhereButton, &backButton,
                         &addMoneyButton})
        button->reset();
}

void IPlayerAccountTablePanel::setupTableControls(const CStringUtf8& prefix)
{
    Poker::gui::IPokerDialog& page = tablePage();
    Poker::gui::CResLoader& loader = page.getResLoader();
    auto* form = dynamic_cast<IWindow*>(&page);
    // Full node paths are the page node, the prefix and the control's name. On a cash table off
    // the phone idiom the back button resolves to
    // "/player_account_table_panel/cash_table_controls/btnback".
    const CStringUtf8 node = page.getSkinNodeName() + prefix;
    const bool tournament = isTournamentTable();
    const CStringUtf8 none;
    auto button = [&](std::unique_ptr<Poker::scl::IButton>& control, std::int32_t id, const char* name,
                      const char* key, bool whenNodeExists) {
        // With whenNodeExists the control is left unbound if the skin lacks its node; without it
        // the properties are applied unconditionally, so the skin is expected to have the node.
        if (whenNodeExists && !loader.hasNode(node + name))
            return;
        loader.applyButtonProperties(form, id, node + name, 0, page.getString(key), *control, none, true);
    };
    enum class Rule
    {
        // Label and box each when its node exists, a missing node destroying the window, and a
        // missing box node the label's too.
        EachWhenPresent,
        // The label when its node exists; the box always.
        LabelWhenPresent,
        // The label when its node exists; the box hidden without its node.
        BoxHiddenWhenMissing,
    };
    auto row = [&](Row& target, std::int32_t id, const char* label, const char* box, const char* key, Rule rule) {
        const bool hasLabel = loader.hasNode(node + label);
        const bool hasBox = loader.hasNode(node + box);
        const CStringUtf8 text = page.getString(key);
        // The label is bound before the box rules run, since a missing box node may take the
        // label's window away again.
        if (hasLabel)
            loader.applyStaticProperties(form, -1, node + label, 0, text, *target.label);
        if (rule == Rule::EachWhenPresent && !hasBox)
        {
            if (IWindow* window = playerAccountTablePanelWindowOf(target.label))
                window->destroyWindow();
            return;
        }
        if (rule == Rule::BoxHiddenWhenMissing && !hasBox)
        {
            if (IWindow* window = playerAccountTablePanelWindowOf(target.box))
                window->showWindow(false);
            return;
        }
        // The caption appears once: on the label when the skin has a label node, otherwise on the
        // box itself. With "/lblmuck" present, the box gets no text of its own; without it, the
        // box carries the text of "dlg.table.chkmuck".
        loader.applyCheckBoxProperties(form, id, node + box, 0, hasLabel ? none : text, *target.box);
    };

    button(backButton, kBackId, "/btnback", "dlg.table.btnback", false);
    button(backAnywhereButton, kBackAnywhereId, "/btnbackanywhere", "dlg.table.btnback-anywhere", true);
    if (!tournament)
        button(sitOutNextBbAnywhereButton, kSitOutNextBbAnywhereId, "/btnsitoutnextbbanywhere",
               "dlg.table.btnsitoutnextbb-anywhere", true);
    button(sitOutNextHandAnywhereButton, kSitOutNextHandAnywhereId, "/btnsitoutnexthandanywhere",
           "dlg.table.btnsitout-anywhere", true);
    row(sitOutNextBbRow, kSitOutNextBbId, "/lblsitoutnextbb", "/chksitoutnextbb", "dlg.table.chksitoutnextbb",
        Rule::EachWhenPresent);
    row(sitOutRow, kSitOutId, "/lblsitout", "/chksitout", "dlg.table.chksitout", Rule::EachWhenPresent);
    row(muckRow, kMuckId, "/lblmuck", "/chkmuck", "dlg.table.chkmuck", Rule::EachWhenPresent);
    row(autoOpenTableRow, kAutoOpenTableId, "/lbl-auto-open-table", "/chk-auto-open-table",
        "dlg.mainlobby.menu.options.auto-open-table", Rule::BoxHiddenWhenMissing);
    row(noStraddleRow, kNoStraddleId, "/lbl-no-straddle", "/chk-no-straddle", "dlg.table.chk-no-straddle",
        Rule::EachWhenPresent);
    if (tournament)
    {
        row(autoRebuyRow, kAutoRebuyId, "/lbl-auto-rebuy", "/chk-auto-rebuy", "dlg.table.chk-auto-rebuy",
            Rule::LabelWhenPresent);
        row(autoRebuy2xRow, kAutoRebuy2xId, "/lbl-auto-rebuy2x", "/chk-auto-rebuy2x", "dlg.table.chk-auto-rebuy2x",
            Rule::LabelWhenPresent);
        row(autoAddonRow, kAutoAddonId, "/lbl-auto-addon", "/chk-auto-addon", "dlg.table.chk-auto-addon",
            Rule::LabelWhenPresent);
        if (m_fundsInBb)
        {
            if (loader.hasNode(node + "/lbl-convert-tournament-table-funds-in-bb"))
                loader.applyStaticProperties(form, -1, node + "/lbl-convert-tournament-table-funds-in-bb", 0,
                                             page.getString("dlg.table.chk-display-tournament-table-funds-in-bb"),
                                             *fundsInBbRow.label);
            // The label has to be handled before this, as its valid window decides who shows the
            // caption. This differs from the row lambda, which decides by the label's node.
            if (loader.hasNode(node + "/chk-convert-tournament-table-funds-in-bb"))
                loader.applyCheckBoxProperties(
                    form, kFundsInBbId, node + "/chk-convert-tournament-table-funds-in-bb", 0,
                    playerAccountTablePanelWindowOf(fundsInBbRow.label) != nullptr
                        ? none
                        : page.getString("dlg.table.chk-display-tournament-table-funds-in-bb"),
                    *fundsInBbRow.box);
        }
    }
    else
    {
        button(addMoneyButton, kAddMoneyId, "/btn-add-money", "dlg.table.btn-add-money", false);
    }
}

namespace
{

// A control's counterpart: the table window's child of that id as the control's own kind, else
// the table menu's item of that id.
template <typename T>
struct Counterpart
{
    T* control = nullptr;
    Poker::scl::IMenuItem* item = nullptr;
};

// A child window of the table wins over a menu item, and the menu is searched only when no child
// of kind T was found. A child with the right id but another kind is therefore passed over, while
// T = IWindow accepts any child window. Both pointers are null when nothing matches. A found item
// implies a non-null menu, which lets callers use the menu without testing it.
template <typename T>
Counterpart<T> counterpartOf(Poker::gui::ITableDialogBase* table, Poker::scl::IMenu* menu, std::int32_t id)
{
    Counterpart<T> found;
    auto* window = dynamic_cast<IWindow*>(table);
    if (window != nullptr && window->isValid())
        found.control = dynamic_cast<T*>(window->findChildById(id));
    if (found.control == nullptr && menu != nullptr)
        found.item = menu->findItem(id);
    return found;
}

// Copies enabled state and, if asked, visibility. A hidden counterpart counts as disabled: one
// that is enabled but hidden leaves this control disabled, and hidden too when withVisibility is
// set. A menu item gives only its enabled state, and with no counterpart the control keeps the
// state it had.
void refreshMirroredControl(IWindow* control, Poker::gui::ITableDialogBase* table, Poker::scl::IMenu* menu,
                            bool withVisibility)
{
    if (!playerAccountTablePanelValid(control))
        return;
    const auto found = counterpartOf<IWindow>(table, menu, control->controlId());
    if (found.control != nullptr)
    {
        control->setEnabled(found.control->isEnabled() && !found.control->isHidden());
        if (withVisibility)
            control->showWindow(!found.control->isHidden());
    }
    else if (found.item != nullptr)
    {
        control->setEnabled(found.item->isEnabled());
    }
}

// Copies check mark and enabled state, but leaves visibility to the caller. The label follows the
// box at the end even when no counterpart was found, so a box that was enabled or disabled
// elsewhere still has a matching label.
void refreshMirroredCheckRow(IPlayerAccountTablePanel::Row& row, Poker::gui::ITableDialogBase* table,
                             Poker::scl::IMenu* menu)
{
    IWindow* box = playerAccountTablePanelWindowOf(row.box);
    if (box == nullptr)
        return;
    const auto found = counterpartOf<Poker::scl::ICheckBox>(table, menu, box->controlId());
    if (found.control != nullptr)
    {
        auto* counterpart = dynamic_cast<IWindow*>(found.control);
        // The second argument is false here and true in onCheck, where a user's change is handed
        // on. The distinction matters because a change event raised by a refresh would come back
        // through onCheck and be sent to the counterpart it was just read from.
        row.box->setChecked(found.control->isChecked(), false);
        box->setEnabled(counterpart != nullptr && counterpart->isEnabled() && !counterpart->isHidden());
    }
    else if (found.item != nullptr)
    {
        row.box->setChecked(found.item->isChecked(), false);
        box->setEnabled(found.item->isEnabled());
    }
    if (IWindow* label = playerAccountTablePanelWindowOf(row.label))
        label->setEnabled(box->isEnabled());
}

// For rows whose value is read from an option getter and not from a counterpart. A row without a
// valid box window is skipped.
void setCheckedSilently(IPlayerAccountTablePanel::Row& row, bool checked)
{
    if (playerAccountTablePanelWindowOf(row.box) != nullptr)
        row.box->setChecked(checked, false);
}

}  // namespace

// Runs after the base's updateCaption. The order of the steps matters: boxes are settled first and
// their labels then copy them, and the controls of one table type come last, behind an early
// return.
void IPlayerAccountTablePanel::refreshTableControls()
{
    if (m_table == nullptr)
        return;
    const Poker::gui::CGameDataHelperBase* data = m_table->gameData();
    const Poker::CClientGameStateBase* state = data != nullptr ? data->gameState().get() : nullptr;
    // Missing game data or a missing game state is treated like having no seat.
    const bool seated = state != nullptr && state->clientIdx != Poker::gui::ITableDialogBase::kNoSeat;
    if (!seated)
    {
        if (IWindow* back = playerAccountTablePanelWindowOf(backButton); playerAccountTablePanelValid(back))
            back->showWindow(false);
        // Without a seat the sit-out boxes stay visible but disabled. They are shown explicitly
        // because an earlier refresh may have hidden the sit-out box while the player was sitting
        // out.
        for (Row* row : {&sitOutNextBbRow, &sitOutRow})
            if (IWindow* box = playerAccountTablePanelWindowOf(row->box))
            {
                box->setEnabled(false);
                box->showWindow(true);
            }
    }
    else
    {
        refreshMirroredCheckRow(sitOutNextBbRow, m_table, m_tableMenu);
        refreshMirroredCheckRow(sitOutRow, m_table, m_tableMenu);
        // A player who already sits out has no use for the sit-out box, so it is hidden while the
        // flag is set and returns once the flag is clear.
        const bool sittingOut = (m_table->clientSeatFlags() & Poker::CBaseSeat::kSittingOut) != 0;
        if (IWindow* box = playerAccountTablePanelWindowOf(sitOutRow.box))
            box->showWindow(!sittingOut);
    }
    // Runs after both branches because they change the boxes' visibility without touching the
    // labels. If the sit-out box was just hidden, this hides its label too.
    for (Row* row : {&sitOutNextBbRow, &sitOutRow})
    {
        IWindow* box = playerAccountTablePanelWindowOf(row->box);
        IWindow* label = playerAccountTablePanelWindowOf(row->label);
        if (box != nullptr && label != nullptr)
        {
            label->setEnabled(box->isEnabled());
            label->showWindow(!box->isHidden());
        }
    }
    // These two values come from the table window's options, not from a counterpart, and the
    // enabled state of the rows is left as it is.
    setCheckedSilently(muckRow, m_table->getMuckLosingHand());
    setCheckedSilently(autoOpenTableRow, m_table->getAutoOpenTable());

    // No straddle: nothing of the window carries its id, so without a counterpart the box shows
    // the window's own option.
    if (IWindow* box = playerAccountTablePanelWindowOf(noStraddleRow.box))
    {
        // The lookup uses IWindow, so any child with the id counts as a counterpart, not just a
        // check box. The window's option is shown only when there is neither a child nor a menu
        // item.
        const auto found = counterpartOf<IWindow>(m_table, m_tableMenu, kNoStraddleId);
        if (found.control == nullptr && found.item == nullptr)
            noStraddleRow.box->setChecked(m_table->getNoStraddle(), false);
        refreshMirroredCheckRow(noStraddleRow, m_table, m_tableMenu);
        // Adds the visibility that the row refresh leaves out. The label below copies it, so it
        // has to be settled first.
        refreshMirroredControl(box, m_table, m_tableMenu, true);
    }
    if (IWindow* label = playerAccountTablePanelWindowOf(noStraddleRow.label))
    {
        IWindow* box = playerAccountTablePanelWindowOf(noStraddleRow.box);
        label->showWindow(box != nullptr && !box->isHidden());
    }

    refreshMirroredControl(playerAccountTablePanelWindowOf(backButton), m_table, m_tableMenu, true);
    refreshMirroredControl(playerAccountTablePanelWindowOf(sitOutNextHandAnywhereButton), m_table, m_tableMenu, false);
    // Not mirrored: this button acts beyond the one table, so its enabled state depends on the
    // application manager's open table dialogs. Without a manager it is disabled.
    if (IWindow* anywhere = playerAccountTablePanelWindowOf(backAnywhereButton); playerAccountTablePanelValid(anywhere))
    {
        Poker::cc::CAppManager* app = appManager();
        anywhere->setEnabled(app != nullptr && app->hasOpenTableDialogs(true));
    }

    // A cash table is finished here. Anything that both table types need has to be refreshed above
    // this point.
    if (!isTournamentTable())
    {
        refreshMirroredControl(playerAccountTablePanelWindowOf(addMoneyButton), m_table, m_tableMenu, false);
        return;
    }
    refreshMirroredCheckRow(autoRebuyRow, m_table, m_tableMenu);
    refreshMirroredCheckRow(autoRebuy2xRow, m_table, m_tableMenu);
    refreshMirroredCheckRow(autoAddonRow, m_table, m_tableMenu);
    // The funds option goes through the application manager when changed, so there is no
    // counterpart to copy. The row is enabled only for a logged-in user, and a missing data model
    // counts as logged out.
    if (m_fundsInBb)
    {
        Poker::cdm::CClientDataModel* model = tablePage().sink().dataModel();
        const bool loggedIn = model != nullptr && model->loginState().isLoggedIn();
        for (IWindow* window : {playerAccountTablePanelWindowOf(fundsInBbRow.label), playerAccountTablePanelWindowOf(fundsInBbRow.box)})
            if (window != nullptr)
                window->setEnabled(loggedIn);
        setCheckedSilently(fundsInBbRow, m_table->getConvertTournamentTableFundsToBB());
    }
}

// Returns false for a button without a window or one that is not a table control; the page's
// onClick then passes it to the base, which shows a table-independent response. A true result
// means the click was consumed, even if no counterpart or event receiver took it.
bool IPlayerAccountTablePanel::handleTableClick(Poker::scl::IButton* button)
{
    IWindow* window = playerAccountTablePanelWindowOf(button);
    if (window == nullptr)
        return false;
    const std::int32_t id = window->controlId();
    const bool mine = button == backButton.get() || button == backAnywhereButton.get()
                      || button == sitOutNextBbAnywhereButton.get() || button == sitOutNextHandAnywhereButton.get()
                      || button == addMoneyButton.get();
    // Besides the page's own buttons, a button carrying the table window's back-anywhere id is
    // accepted, whichever object it is.
    if (!mine && id != kTableBackAnywhereId)
        return false;
    // The action is tried in order as a click on the table's own button, as a menu command, and
    // last as a click event on the table window with this page's button as the sender.
    const auto found = counterpartOf<Poker::scl::IButton>(m_table, m_tableMenu, id);
    if (found.control != nullptr)
        found.control->click();
    else if (found.item != nullptr)
        m_tableMenu->executeCommand(id);
    else if (auto* events = dynamic_cast<Poker::scl::IButtonEvents*>(m_table))
        events->onClick(button);
    // The menu closes after every table action.
    Poker::gui::IPokerDialog& page = tablePage();
    INavigationControllerPanel* navigation = tableNavigation();
    auto* pageWindow = dynamic_cast<IWindow*>(&page);
    auto* navigationDialog = dynamic_cast<Poker::gui::IPokerDialog*>(navigation);
    auto* menu = dynamic_cast<IPlayerAccountNavControllerPanel*>(navigation);
    // The close request goes out only if the page and the navigation dialog are still alive after
    // the action and the navigation panel is an account menu.
    if (Poker::gui::IPokerDialog::isAlive(&page) && playerAccountTablePanelValid(pageWindow) && menu != nullptr
        && Poker::gui::IPokerDialog::isAlive(navigationDialog))
        menu->requestClose();
    return true;
}

void IPlayerAccountTablePanel::onCheck(Poker::scl::ICheckBox* checkBox)
{
    zad::base::callGuarded("IPlayerAccountTablePanel::onCheck", [&] {
        auto* window = dynamic_cast<IWindow*>(checkBox);
        if (window == nullptr || m_table == nullptr)
            return;
        const std::int32_t id = window->controlId();
        // Tested before the lookup, so this box never reaches a counterpart. Its value goes to the
        // application manager, and is dropped when there is none.
        if (m_fundsInBb && checkBox == fundsInBbRow.box.get())
        {
            if (Poker::cc::CAppManager* app = appManager())
                app->setConvertTournamentTableFundsToBB(checkBox->isChecked());
            return;
        }
        const auto found = counterpartOf<Poker::scl::ICheckBox>(m_table, m_tableMenu, id);
        // The counterpart receives the new value together with true, in contrast to the refresh. A
        // menu command, the next choice, carries no value: the item's handler decides the
        // resulting state, and the next refresh copies it back.
        if (found.control != nullptr)
            found.control->setChecked(checkBox->isChecked(), true);
        else if (found.item != nullptr)
            m_tableMenu->executeCommand(id);
        else if (checkBox == noStraddleRow.box.get())
            m_table->setNoStraddle(checkBox->isChecked());
        else if (auto* events = dynamic_cast<Poker::scl::ICheckBoxEvents*>(m_table))
            events->onCheck(checkBox);
    });
}

CStringUtf8 IPlayerAccountTablePanel::tableSettingsNode() const
{
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/mainmenutable_xphone") : CStringUtf8("/mainmenutable");
}

// The sizes are saved before the table changes them on the page's loader and are put back after
// the call. The callback must therefore do its size-dependent work before it returns. If the table
// is not a dialog, it runs with the page's current sizes.
void IPlayerAccountTablePanel::withTableSizes(const std::function<void()>& open)
{
    Poker::gui::CResLoader& loader = tablePage().getResLoader();
    const Poker::scl::CSize design = loader.designSize();
    const Poker::scl::CSize screen = loader.targetSize();
    if (auto* tableDialog = dynamic_cast<Poker::gui::IPokerDialog*>(m_table))
        tableDialog->updateScreenSizesWith(loader, dynamic_cast<IWindow*>(m_table));
    open();
    loader.setScreenSizes(design, screen);
}

template <typename Base>
CStringUtf8 CPlayerAccountTablePanelImpl<Base>::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/player_account_table_panel_xphone")
                                     : CStringUtf8("/player_account_table_panel");
}

// Picks the subtree by the same test as setupTableControls, so the add-money button is looked up
// under the cash node and the rebuy rows under the tournament node.
template <typename Base>
CStringUtf8 CPlayerAccountTablePanelImpl<Base>::controlsNodePrefix() const
{
    return isTournamentTable() ? CStringUtf8("/tournament_controls") : CStringUtf8("/cash_table_controls");
}

// Without options from the caller, the table window itself serves as the options holder. The
// qualified call to Base avoids dispatching back to this override.
template <typename Base>
void CPlayerAccountTablePanelImpl<Base>::openSettingsPage(Poker::gui::CGameOptionsHolder* options)
{
    Poker::gui::CGameOptionsHolder* holder = options != nullptr ? options : table();
    withTableSizes([&] { Base::openSettingsPage(holder); });
}

using CWidgetAccountTablePanel =
    CPlayerAccountTablePanelImpl<CPlayerAccountPanelBaseImpl<Poker::gui::CWidgetPokerPanel>>;
using CQuickAccountTablePanel = CPlayerAccountTablePanelImpl<CPlayerAccountPanelBaseImpl<Poker::gui::CQuickPokerPanel>>;
// The template's out-of-class members are defined in this source file, so the back ends in use are
// instantiated here. A further back end needs its own instantiation and a case in the factory
// below.
template class CPlayerAccountTablePanelImpl<CPlayerAccountPanelBaseImpl<Poker::gui::CWidgetPokerPanel>>;
template class CPlayerAccountTablePanelImpl<CPlayerAccountPanelBaseImpl<Poker::gui::CQuickPokerPanel>>;

// The page shares the data model and notification feed of the table window's sink. A null table
// fails both casts and gives null, as does one that is not both a dialog and a window. A null
// tableMenu is accepted, since lookups then consider just the window's children. The new page is
// returned as a raw pointer and nothing here keeps hold of it.
Poker::gui::IPokerPanel* createPlayerAccountTablePanel(INavigationControllerPanel* navigation,
                                                       Poker::gui::ITableDialogBase* table, Poker::scl::IMenu* tableMenu)
{
    auto* tableDialog = dynamic_cast<Poker::gui::IPokerDialog*>(table);
    auto* window = dynamic_cast<IWindow*>(table);
    if (tableDialog == nullptr || window == nullptr)
        return nullptr;
    Poker::cdm::CClientDataModel* model = tableDialog->sink().dataModel();
    Poker::cc::INotificationFeed* pump = tableDialog->sink().pump();
    // The page must use the back end of the table window, because its kind is also what the page's
    // controls are created with.
    switch (window->kind())
    {
    case 0:
        return new CWidgetAccountTablePanel(model, pump, navigation, table, tableMenu);
    case 1:
        return new CQuickAccountTablePanel(model, pump, navigation, table, tableMenu);
    default:
        return nullptr;
    }
}

}  // namespace Poker::forms
