#include "client/program_table_forms.h"

#include <memory>

#include <QPointer>

#include <utility>

#include "account/wallet_panel.h"
#include "base/logging/call_guarded.h"
#include "gui/poker_dialog.h"
#include "history/table_game_selector_dialog.h"
#include "history/table_game_selector_panel.h"
#include "lobby/dialogs/custom_text_message_panel.h"
#include "lobby/dialogs/skinnable_message_box_dialog.h"
#include "lobby/shell/jackpot_container_panel.h"
#include "options/options_dialog.h"
#include "options/options_opener.h"
#include "options/player_account_nav_controller_panel.h"
#include "options/tables_layout_dialogs.h"
#include "scl/form.h"
#include "scl/window.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "table/dialogs/question_dialog.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/layout_menu/table_layout_menu_container.h"
#include "table/window/table_dialog_base.h"
#include "tournaments/registration/spin_and_go_slot_machine_panel.h"
#include "web/casino_mini_games_dialog.h"
#include "web/single_page_dialogs.h"

namespace Poker::main
{

Poker::gui::IPokerPanel* CProgramTableForms::makeTextMessagePanel(const Poker::forms::CTableTextMessage& message)
{
    return Poker::forms::makeTableTextMessagePanel(message.kind, message.model, message.pump, message.holder,
                                                   message.skinOwner, message.text, message.seconds,
                                                   message.animated);
}

Poker::gui::IPokerPanel* CProgramTableForms::makeJackpotContainerPanel(
    const Poker::forms::CTableJackpotContainer& container)
{
    Poker::forms::IJackPotContainerPanel* made = Poker::forms::IJackPotContainerPanel::createInstance(
        container.kind, container.model, container.pump, container.node, container.kinds, container.skinOwner);
    // The maker returns the jackpot interface while the caller wants the panel one, so this is a
    // cast across two interfaces of the same object, checked at run time.
    auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(made);
    // The caller gets null here and could never free the object, so it is deleted first. If
    // nothing was made, the pointer is null and the delete does nothing.
    if (panel == nullptr)
        delete made;
    return panel;
}

bool CProgramTableForms::showMessageBox(Poker::gui::IPokerDialog& owner, const Poker::forms::CTableMessageBox& box)
{
    return Poker::forms::CSkinnableMessageBoxDialog::showModal(
        dynamic_cast<Poker::scl::IForm*>(&owner), owner.sink().dataModel(), owner.sink().pump(), box.skinNode,
        box.text, box.caption, box.noActivate, box.settingsKey, box.checkBoxText);
}

void CProgramTableForms::showMessageBoxAsync(Poker::gui::IPokerDialog& owner,
                                             const Poker::forms::CTableMessageBox& box, BoxDone done)
{
    // The callback is moved into the call, so it is empty or unspecified afterwards and must not
    // be used below this line.
    Poker::forms::CSkinnableMessageBoxDialog::showAsync(dynamic_cast<Poker::scl::IForm*>(&owner),
                                                        owner.sink().dataModel(), owner.sink().pump(), box.skinNode,
                                                        box.text, box.caption, std::move(done), box.noActivate,
                                                        box.settingsKey, box.checkBoxText);
}

// The add-on refused for lack of money: the question over the table window, which asks for the
// add-on again or declines it.
void CProgramTableForms::showAddonQuestion(Poker::gui::IPokerDialog& owner, std::uint32_t tournamentId,
                                           std::uint32_t playerEntryIdx)
{
    zad::base::callGuarded("CProgramTableForms::showAddonQuestion", [&] {
        Poker::forms::CQuestionDialog::open(owner.sink().dataModel(), owner.sink().pump(), tournamentId,
                                            playerEntryIdx, &owner);
    });
}

namespace
{

// The selector panel a phone-layout table window shows, while it is open.
QPointer<QObject> g_selectorPanel;

// The selector's touch panel inside a table window in the phone layout; false for any other
// window, which gets the dialog.
bool showSelectorPanel(Poker::gui::IPokerDialog& owner, std::int32_t seatShift)
{
    // The return value tells whether the request was dealt with here, not whether a panel
    // appeared: true keeps the caller from opening the dialog, false sends it there.
    auto* table = dynamic_cast<Poker::gui::ITableDialogBase*>(&owner);
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&owner);
    const Poker::gui::CGameDataHelperBase* helper = table != nullptr ? table->gameData() : nullptr;
    // The layout is known only from the game data, so a window without any is treated like a
    // desktop one and gets the dialog.
    if (helper == nullptr || window == nullptr || !helper->isPhoneLayout())
        return false;
    // The pointer clears itself when the panel's window object is destroyed, so closing the panel
    // lets the next call make a new one. Until then a further request, from whichever table
    // window, ends here and leaves the open panel as it is.
    if (!g_selectorPanel.isNull())
        return true;
    Poker::gui::IPokerPanel* made = owner.createPanel(
        window,
        [&]() -> Poker::gui::IPokerPanel* {
            return dynamic_cast<Poker::gui::IPokerPanel*>(Poker::forms::ITableGameSelectorPanel::createInstance(
                static_cast<std::int32_t>(window->kind()), owner, nullptr, seatShift, helper));
        },
        true, true);
    // A phone-layout window whose panel could not be made still counts as handled, so no desktop
    // dialog opens in its place.
    if (made == nullptr)
        return true;
    // The panel interface itself cannot be watched by a QPointer, so the QObject of its window is
    // remembered, and before the panel is shown.
    if (Poker::scl::IWindow* shown = made->panelWindow())
        g_selectorPanel = shown->object();
    made->showPanel();
    return true;
}

}  // namespace

void CProgramTableForms::showGameSelector(Poker::gui::IPokerDialog& owner, std::uint32_t tableId,
                                          std::uint32_t playerEntryIdx, std::int32_t seatShift)
{
    if (showSelectorPanel(owner, seatShift))
        return;
    // The dialog works on the table and entry given here, while the panel above takes them from
    // its owner and game data.
    Poker::forms::CTableGameSelectorDialog* selector = Poker::forms::CTableGameSelectorDialog::show(
        owner.sink().dataModel(), owner.sink().pump(), tableId, playerEntryIdx, seatShift);
    if (selector != nullptr)
        selector->bringToFront(true);
}

CProgramTableFormsInstall::CProgramTableFormsInstall()
{
    // The registry receives the address of a member, so this object must stay in place while
    // installed; that is why the class cannot be copied.
    Poker::forms::ITableForms::install(&m_forms);
    Poker::forms::CTablesLayoutDialogs::install(Poker::forms::applicationTablesLayoutDialogs());
}

CProgramTableFormsInstall::~CProgramTableFormsInstall()
{
    // Cleared only if the registry still points at this object, so forms installed later by
    // someone else stay in force.
    if (Poker::forms::ITableForms::installed() == &m_forms)
        Poker::forms::ITableForms::install(nullptr);
    // The layout dialogs are passed as an object, not by address, so there is nothing to compare:
    // a default-constructed set replaces whatever is installed.
    Poker::forms::CTablesLayoutDialogs::install(Poker::forms::CTablesLayoutDialogs());
}

Poker::gui::IPokerPanel* CProgramTableForms::makeSpinAndGoSlotMachinePanel(
    Poker::gui::IPokerDialog& table, const Poker::forms::CSpinAndGoSlotMachineDraw& draw)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&table);
    auto* tableBase = dynamic_cast<Poker::gui::ITableDialogBase*>(&table);
    // The window interface supplies the kind and the table interface the game data, so a dialog
    // lacking either gets no panel.
    if (window == nullptr || tableBase == nullptr)
        return nullptr;
    return Poker::forms::createSpinAndGoSlotMachinePanel(static_cast<std::int32_t>(window->kind()), table,
                                                         tableBase->gameData(), draw);
}

Poker::gui::IPokerDialog* CProgramTableForms::makeMiniGamesDialog(Poker::gui::IPokerDialog& table, std::uint32_t id)
{
    (void)id;
    auto* tableBase = dynamic_cast<Poker::gui::ITableDialogBase*>(&table);
    const Poker::gui::CGameDataHelperBase* data = tableBase != nullptr ? tableBase->gameData() : nullptr;
    // This placeholder goes to the dialog unchanged when the window has no game data or the
    // tournament's record has not arrived.
    char moneyType = '_';
    if (data != nullptr)
    {
        // A tournament table plays for the tournament's money type, unknown until its record came.
        const Poker::CTableInfoPermanent& info = data->tableInfo();
        // A zero m_tour marks a table outside tournaments, whose own money type counts. With
        // m_tour 7 the tournament record decides: while its m_id is 0 the placeholder stays, and
        // once it is filled in, its m_moneyType is used.
        if (info.m_tour == 0)
            moneyType = Poker::forms::miniGamesMoneyType(info.m_moneyType);
        else if (const Poker::CTournamentInfoEx tournament = data->getTournamentInfo(); tournament.m_id != 0)
            moneyType = Poker::forms::miniGamesMoneyType(tournament.m_moneyType);
    }
    return Poker::forms::makeCasinoMiniGamesDialog(table, moneyType);
}

Poker::gui::IPokerPanel* CProgramTableForms::makeWalletPanel(Poker::gui::IPokerDialog& table,
                                                             Poker::gui::IPokerDialog& skinOwner,
                                                             const zad::base::CStringUtf8& node)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&table);
    if (window == nullptr)
        return nullptr;
    // Two dialogs take part: the table gives the window kind, model, pump and holder, while
    // skinOwner is the dialog whose skin the node belongs to.
    Poker::forms::IWalletPanel* made = Poker::forms::createWalletPanel(
        static_cast<std::int32_t>(window->kind()), table.sink().dataModel(), table.sink().pump(),
        dynamic_cast<Poker::gui::CPokerDialogsHolder*>(&table), &skinOwner, node);
    auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(made);
    if (panel == nullptr)
        delete made;
    return panel;
}

Poker::gui::IPokerPanel* CProgramTableForms::makeAccountPanel(Poker::gui::IPokerDialog& table, Poker::scl::IMenu* menu)
{
    return dynamic_cast<Poker::gui::IPokerPanel*>(Poker::forms::createPlayerAccountNavControllerPanel(
        dynamic_cast<Poker::gui::ITableDialogBase*>(&table), menu));
}

void CProgramTableForms::showAvatarManager(Poker::gui::IPokerDialog& owner)
{
    zad::base::callGuarded("CProgramTableForms::showAvatarManager", [&] {
        // The unique_ptr keeps the dialog alive across the modal run and deletes it on leaving the
        // lambda, also when it turns out to be no form and is never run.
        std::unique_ptr<Poker::forms::IAvatarManagerHTMLDialog> dialog(Poker::forms::createAvatarManagerHTMLDialog(
            owner.sink().dataModel(), owner.sink().pump(), 0));
        if (auto* form = dynamic_cast<Poker::scl::IForm*>(dialog.get()))
            form->runModal(dynamic_cast<Poker::scl::IForm*>(&owner), true);
    });
}

void CProgramTableForms::showOptionsDialog(Poker::gui::IPokerDialog& table)
{
    zad::base::callGuarded("CProgramTableForms::showOptionsDialog", [&] {
        // The table themes page works for the table the options were opened from.
        auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(&table);
        const Poker::gui::CGameDataHelperBase* helper = base != nullptr ? base->gameData() : nullptr;
        // Without game data the id passed is 0, standing for no particular table.
        Poker::forms::COptionsDialog* dialog =
            Poker::forms::showOptionsDialogForTable(helper != nullptr ? helper->tableInfo().m_id : 0);
        if (dialog != nullptr)
            dialog->bringToFront(true);
    });
}

}  // namespace Poker::main
