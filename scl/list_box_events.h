#pragma once

#include <cstdint>

namespace Poker::scl
{

class CListBox;

// What a list box tells its form: the selected row changed (−1 for none), a row was clicked.
class IListBoxEvents
{
public:
    virtual ~IListBoxEvents();
    virtual void onSelChange(CListBox* listBox, std::int32_t row) = 0;
    virtual void onRowClick(CListBox* listBox, std::int32_t row) = 0;
};

}  // namespace Poker::scl
