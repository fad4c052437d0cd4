#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::scl
{
class IStatic;
}

namespace Poker::gui
{
class IPokerDialog;
}

namespace Poker::forms
{

// The connection-quality indicator that the shell panels show at "<node>/st_connection_state": a
// label whose picture is cut into 5 rows, row 0 the worst state (disconnected), row 4 the best.

// The indicator's number of picture rows.
constexpr std::int32_t kConnectionStateRows = 5;

// Sets the indicator up from `node` + "/st_connection_state" on the dialog's form when the skin
// has that node (the text of "dlg.mainlobby.lblconnection" when the strings hold it); false
// without the node. A picture not cut into 5 rows raises EXmlException "Node <node>/st_connection_state
// must contain 5-rows Image Matrix!".
bool setupConnectionStateIndicator(Poker::gui::IPokerDialog& dialog, const zad::base::CStringUtf8& node,
                                   Poker::scl::IStatic& indicator);

// Shows the cell of a connection level (0 best to 4 worst): column 0, row 4 - level; a level
// beyond 4 shows row 0. Nothing while the indicator has no window.
void showConnectionLevel(Poker::scl::IStatic& indicator, std::uint32_t level);

}  // namespace Poker::forms
