#pragma once

namespace Poker::gui
{
class CGameOptionsHolder;
}

namespace Poker::forms
{

// What a table window takes over from the application's table options when it is set up: the
// display, automatic-action and chat options through the window's own setters (so that its
// overrides run), the rates slider options and the bet presets only when `withSliderOptions`
// (the configuration's change-cash buttons), the Chinese pocket cards order (a stored 0 becomes
// 2), the per-player hidden-avatar, hidden-pop-up-chat and blocked-chat flags, the fast-fold
// option, then the quick seating and automatic rebuy amounts.
void copyTableOptions(const Poker::gui::CGameOptionsHolder& from, Poker::gui::CGameOptionsHolder& to,
                      bool withSliderOptions);

}  // namespace Poker::forms
