// The poker window's own entries of the table's context menu: the bet amounts, betting on
// Enter, the sit-out at the next big blind on all tables and the auto-straddle.

#include "app/manager/app_manager.h"
#include "scl/menu.h"
#include "services/settings.h"
#include "table/common/table_context_menu.h"
#include "table/poker/table_dialog_impl.h"

namespace Poker::forms
{

namespace cmd = TableMenuCommand;

namespace
{

// The poker table's option entries of the context menu.
constexpr std::int32_t kMuckCommand = 40113;
// This option and the three below it are flipped on the window's own options only.
// toggleTableOption neither writes them to the settings nor sets them on the master options.
constexpr std::int32_t kAutoPostBlindsCommand = 40116;
constexpr std::int32_t kRunItTwiceCommand = 40152;
constexpr std::int32_t kBankUpCommand = 40153;
constexpr std::int32_t kAutoPostAnteCommand = 40209;

}  // namespace

// The base prepares the menu first, then this layer sets the poker entries on it. runMenuCommand
// calls it again after a command so that the ticks follow the new values.
template <typename B>
void CTableDialogImpl<B>::updateContextMenu(const Poker::scl::CPoint& point)
{
    B::updateContextMenu(point);
    Poker::scl::IMenu* menu = this->m_menu.get();
    // An absent or empty menu has no entries to mark.
    if (menu == nullptr || menu->isEmpty())
        return;
    // The ticks show this window's options, which may differ from the master options.
    const Poker::gui::CGameOptionsHolder& own = *static_cast<Poker::gui::ITableDialogBase*>(this);
    menu->setItemChecked(cmd::kBetAmounts, own.getDisplayBetAmounts());
    menu->setItemChecked(cmd::kBetOnEnter, own.getBetOnEnterPressed());
    // Enabling and ticking are separate: where the straddle cannot be used, the entry is greyed
    // but still shows the stored choice.
    menu->setItemEnabled(cmd::kAutoStraddle, canUseStraddle());
    menu->setItemChecked(cmd::kAutoStraddle, own.getAutoStraddle());
    const Poker::cc::CAppManager* app = this->appObject();
    // With an application object the entry covers all tables, so activity at any of them enables
    // it. Without one only this window counts, and it must be seated at a table that is not a
    // tournament.
    menu->setItemEnabled(cmd::kSitOutNextBigBlindAll,
                         app != nullptr ? app->isActiveAtAnyTable() : this->isClientSeated() && !isTournamentTable());
    markOptionMenuItems();
}

// Returns true once a command is handled here; other ids get the base's answer. The kBetAmounts
// entry is among those passed on, although toggleTableOption knows how to flip it.
template <typename B>
bool CTableDialogImpl<B>::runMenuCommand(std::int32_t id, std::uint32_t seat)
{
    switch (id)
    {
    case cmd::kBetOnEnter:
    case cmd::kAutoStraddle:
    case kMuckCommand:
    case kAutoPostBlindsCommand:
    case kRunItTwiceCommand:
    case kBankUpCommand:
    case kAutoPostAnteCommand:
        toggleTableOption(id);
        updateContextMenu(Poker::scl::CPoint{0, 0});
        return true;
    case cmd::kSitOutNextBigBlindAll:
        // At a tournament table the command changes no box, yet it still counts as handled and the
        // menu is refreshed.
        if (!isTournamentTable())
        {
            // Every seated cash-table window ticks its box and the room hears command 19.
            if (Poker::cc::CAppManager* app = this->appObject())
                app->sitOutAtAllTables();
            else
                tickAutoOption();
        }
        updateContextMenu(Poker::scl::CPoint{0, 0});
        return true;
    default:
        return B::runMenuCommand(id, seat);
    }
}

// Each new value is the opposite of the window's own option, never of the master's. Some options
// are also saved and passed to the master, others stay with the window.
template <typename B>
void CTableDialogImpl<B>::toggleTableOption(std::int32_t command)
{
    // The two references may name the same object, which is why some cases below compare their
    // addresses.
    Poker::gui::CGameOptionsHolder& own = *static_cast<Poker::gui::ITableDialogBase*>(this);
    Poker::gui::CGameOptionsHolder& master = this->masterOptions();
    Poker::cc::CSettings settings;
    switch (command)
    {
    case cmd::kBetAmounts:
    {
        // Computed once and written to all three places, so they agree afterwards: with the window
        // on and the master off, both end up off. Negating each one separately would keep them
        // apart.
        const bool value = !own.getDisplayBetAmounts();
        settings.setBool("DisplayBetAmounts", value);
        master.setDisplayBetAmounts(value);
        own.setDisplayBetAmounts(value);
        break;
    }
    case cmd::kBetOnEnter:
    {
        const bool value = !own.getBetOnEnterPressed();
        settings.setBool("BetOnEnterPressed", value);
        master.setBetOnEnterPressed(value);
        own.setBetOnEnterPressed(value);
        break;
    }
    case kMuckCommand:
    {
        const bool value = !own.getMuckLosingHand();
        // Saved before the setters run.
        settings.setBool("MuckLosingHand", value);
        master.setMuckLosingHand(value);
        // The window's setter tells the room; the application may have handed the value on.
        if (&master != &own && own.getMuckLosingHand() != value)
            own.setMuckLosingHand(value);
        break;
    }
    case kAutoPostBlindsCommand:
        // Only the window's option changes, so other tables keep theirs.
        own.setAutoPostBlinds(!own.getAutoPostBlinds());
        break;
    case kRunItTwiceCommand:
        own.setRunItTwice(!own.getRunItTwice());
        break;
    case kBankUpCommand:
        own.setBankUp(!own.getBankUp());
        break;
    case kAutoPostAnteCommand:
        own.setAutoPostAnte(!own.getAutoPostAnte());
        break;
    case cmd::kAutoStraddle:
    {
        const bool value = !own.getAutoStraddle();
        // The master is set first, and the window's setter is called only if its value still
        // differs. This keeps the state from being sent twice when the master has already passed
        // it on. Unlike the muck option, nothing is saved to the settings here.
        master.setAutoStraddle(value);
        // The window's setter sends the state; the application may have handed the value on.
        if (&master != &own && own.getAutoStraddle() != value)
            own.setAutoStraddle(value);
        break;
    }
    default:
        B::toggleTableOption(command);
        break;
    }
}

// Explicit instantiation for both window bases, needed because the template bodies are visible
// only in this source file.
#define ZAD_POKER_TABLE_MENU(B)                                                     \
    template void CTableDialogImpl<B>::updateContextMenu(const Poker::scl::CPoint&); \
    template bool CTableDialogImpl<B>::runMenuCommand(std::int32_t, std::uint32_t);  \
    template void CTableDialogImpl<B>::toggleTableOption(std::int32_t);

ZAD_POKER_TABLE_MENU(CWidgetTableDialogCommon)
ZAD_POKER_TABLE_MENU(CQuickTableDialogCommon)
#undef ZAD_POKER_TABLE_MENU

}  // namespace Poker::forms
