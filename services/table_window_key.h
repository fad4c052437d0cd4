#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::gui
{

// The key a table window is registered under, with its dialogs holder and with the client's
// notification pump: "%1_e", or "%1_e_%2" for a fast-fold table, where %1 is the decimal table
// id followed by "_p" for a replay window and %2 the decimal player entry index. A fast-fold
// player may sit at several entries of one table, each in a window of its own. The pump asks
// for the live window's key (replay false).
zad::base::CStringUtf8 makeTableWindowKey(bool fastFold, std::uint32_t tableId, bool replay,
                                          std::uint32_t playerEntryIdx);

}  // namespace Poker::gui
