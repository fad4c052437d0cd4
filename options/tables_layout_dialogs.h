#pragma once

#include <functional>

#include "base/string_utf8.h"

namespace Poker::cc
{
class CTableLayouts;
}

namespace Poker::forms
{

struct CTablesLayoutDialogs;

// The table windows' layout dialogs as the layout menu runs them: the name dialog in save mode
// and the management dialog, each modal over the window that asked, with the window's data model
// and pump, over the layouts `layouts` answers (the application manager's in the program; null
// manages nothing), stored in `settingsPath` (empty: the per-user store). GUI thread.
CTablesLayoutDialogs makeTablesLayoutDialogs(std::function<Poker::cc::CTableLayouts*()> layouts,
                                             const zad::base::CStringUtf8& settingsPath = zad::base::CStringUtf8());

// The dialogs over the application manager's layouts.
CTablesLayoutDialogs applicationTablesLayoutDialogs();

}  // namespace Poker::forms
