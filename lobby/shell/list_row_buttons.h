#pragma once

#include "base/string_utf8.h"
#include "scl/point.h"

namespace Poker
{
class CTableInfo;
class CTournamentInfo;
}  // namespace Poker

namespace Poker::forms
{

// The row buttons one shared panel draws in the "control" cell of every row of the lobby's
// table lists: the cell's text for a row with the mouse at `point` (relative to the cell,
// (-1, -1) outside it), and a click at a point of the cell. The lobby asks its shared table row
// panel for this interface; a panel without it leaves the cells empty. GUI thread.
class ITableRowButtons
{
public:
    virtual ~ITableRowButtons() = default;
    virtual zad::base::CStringUtf8 rowText(const Poker::CTableInfo& table, const Poker::scl::CPoint& point) = 0;
    virtual void clickAt(const Poker::CTableInfo& table, const Poker::scl::CPoint& point) = 0;
};

// The same for the rows of the scheduled, Sit&Go and lucky-hand tournament lists.
class ITournamentRowButtons
{
public:
    virtual ~ITournamentRowButtons() = default;
    virtual zad::base::CStringUtf8 rowText(const Poker::CTournamentInfo& tournament,
                                           const Poker::scl::CPoint& point) = 0;
    virtual void clickAt(const Poker::CTournamentInfo& tournament, const Poker::scl::CPoint& point) = 0;
};

}  // namespace Poker::forms
