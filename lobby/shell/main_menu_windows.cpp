/*
 * Keeps one process-wide maker for each kind of window listed here, stored by a setter and read
 * back by its getter. They all go through slot(), which finds the storage by the maker's type
 * alone. Until its setter has run, a slot holds an empty std::function, and calling that throws
 * std::bad_function_call, so callers must test it first.
 */
#include "lobby/shell/main_menu_windows.h"

#include <utility>

namespace Poker::forms
{

namespace
{

// Aliases with the same signature are one type and would share one slot, so each maker needs a
// signature of its own.
template <typename Factory>
Factory& slot()
{
    static Factory factory;
    return factory;
}

}  // namespace

void setTableSkinManagerFactory(TableSkinManagerFactory factory)
{
    slot<TableSkinManagerFactory>() = std::move(factory);
}

const TableSkinManagerFactory& tableSkinManagerFactory()
{
    return slot<TableSkinManagerFactory>();
}

void setSkinSelectionFactory(SkinSelectionFactory factory)
{
    slot<SkinSelectionFactory>() = std::move(factory);
}

const SkinSelectionFactory& skinSelectionFactory()
{
    return slot<SkinSelectionFactory>();
}

void setAboutBoxFactory(AboutBoxFactory factory)
{
    slot<AboutBoxFactory>() = std::move(factory);
}

const AboutBoxFactory& aboutBoxFactory()
{
    return slot<AboutBoxFactory>();
}

void setAccountDialogFactory(AccountDialogFactory factory)
{
    slot<AccountDialogFactory>() = std::move(factory);
}

const AccountDialogFactory& accountDialogFactory()
{
    return slot<AccountDialogFactory>();
}

void setAccountWebDialogFactory(AccountWebDialogFactory factory)
{
    slot<AccountWebDialogFactory>() = std::move(factory);
}

const AccountWebDialogFactory& accountWebDialogFactory()
{
    return slot<AccountWebDialogFactory>();
}

void setBanneredPanelFactory(BanneredPanelFactory factory)
{
    slot<BanneredPanelFactory>() = std::move(factory);
}

const BanneredPanelFactory& banneredPanelFactory()
{
    return slot<BanneredPanelFactory>();
}

}  // namespace Poker::forms
