#pragma once

#include <functional>

namespace Poker::forms
{

// The steps of ITableDialog::createInstance, in their order. A hook set here runs after each
// step and may throw, so that the tests can show that a failure at any step leaves nothing
// behind. None is set in the program. GUI thread only.
enum class TableDialogCreationStep
{
    WidgetsBuilt,
    WidgetsGameData,
    WindowType,
    QuickBuilt,
    QuickGameData,
};
void setTableDialogCreationHook(std::function<void(TableDialogCreationStep)> hook);

}  // namespace Poker::forms
