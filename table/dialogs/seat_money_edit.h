#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "base/string_utf8.h"

namespace Poker::scl
{
class CWidgetEdit;
class IForm;
}  // namespace Poker::scl

namespace Poker::utils
{
class CEditControlCurrencyFormatter;
}

namespace Poker::forms
{

// The money edit of the seat's money dialogs: in placeholder mode a focused edit shows the
// amount as its placeholder, so typing starts on an empty field.
void showMoneyEditText(Poker::scl::CWidgetEdit& edit, const zad::base::CStringUtf8& text, bool placeholderMode);

// The amount in the money edit (its placeholder while it is focused and empty in placeholder
// mode), read through the formatter when there is one (`plainWhileFocused`: the focused edit
// shows the formatter's plain number), else as a plain number; none when it is no amount. With
// `report`, the formatter reports on `form` and any other refusal calls `reportInvalid`.
std::optional<std::int64_t> readMoneyEdit(const Poker::scl::CWidgetEdit& edit, bool placeholderMode,
                                          const Poker::utils::CEditControlCurrencyFormatter* formatter,
                                          bool plainWhileFocused, std::int32_t moneyType, bool report,
                                          Poker::scl::IForm* form, const std::function<void()>& reportInvalid);

}  // namespace Poker::forms
