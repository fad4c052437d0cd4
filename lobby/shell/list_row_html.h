#pragma once

#include <vector>

#include <QPoint>

#include "base/string_utf8.h"

namespace Poker::scl
{
class IButton;
}

namespace Poker::forms
{

// What the row text builder asks of a list item built-in panel: the key of the text drawn
// between two words. The tables and tournaments row panels implement it.
class IAbstractListItemBuiltInPanel
{
public:
    virtual ~IAbstractListItemBuiltInPanel() = default;
    virtual zad::base::CStringUtf8 delimiterTextKey() const = 0;
};

// The strings joined with the separator; empty strings at the front add no separator.
zad::base::CStringUtf8 joinStrings(const std::vector<zad::base::CStringUtf8>& strings,
                                   const zad::base::CStringUtf8& separator);

// The "&", "<", ">" and quote characters of a text written as HTML entities.
zad::base::CStringUtf8 escapeHtml(const zad::base::CStringUtf8& text);

// The panel's visible buttons as one line of rich text for a list row's cell: each button a
// word in its font's colour at about the place the skin gives it (padded with non-breaking
// spaces on its anchor's side to the widest button), the word under `point` (panel
// coordinates) underlined in its hover font's colour, disabled words faded to alpha 0x90, and
// the delimiter (the global strings' text of the panel's key, else "|") widened to the gap
// before every word but the first. Button texts and the delimiter are escaped. GUI thread.
zad::base::CStringUtf8 buildRowHtml(const IAbstractListItemBuiltInPanel& panel,
                                    const std::vector<Poker::scl::IButton*>& buttons, const QPoint& point);

}  // namespace Poker::forms
