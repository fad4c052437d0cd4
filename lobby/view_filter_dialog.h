#pragma once

#include <cstdint>

namespace Poker::scl
{
class IForm;
}

namespace Poker::forms
{

// A filter dialog of the lobby's lists (tables, tournaments, Sit&Go) as the lobby runs it: once,
// modally over the lobby's form, editing the filter model it was made with. The lobby makes it
// through its panel makers (lobby_panel_factories.h), reads its answer and deletes it. GUI thread.
class IViewFilterDialog
{
public:
    virtual ~IViewFilterDialog() = default;

    // Runs the dialog modally with `owner` as its owner form; 1 when the player confirmed.
    virtual std::int32_t runModal(Poker::scl::IForm* owner) = 0;
    // The tournament dialogs' choices after a confirmed run: show tournaments that take
    // registrations, hide play-money rows. The tables dialog has neither.
    virtual bool showRegistering() const { return false; }
    virtual bool hidePlayMoney() const { return false; }
};

}  // namespace Poker::forms
