#pragma once

#include <array>

namespace Poker::cc
{

// The money-type selection of one of the lobby's list filters, as the application core drives
// it: an on/off flag and a money-type letter ('_' = none). The lobby's filters implement it.
class IMoneyTypeFilter
{
public:
    virtual ~IMoneyTypeFilter() = default;
    virtual bool isMoneyTypeSelected() const = 0;
    virtual int moneyType() const = 0;
    // Sets both and recomputes the filter's list.
    virtual void setMoneyTypeSelection(bool selected, int moneyType) = 0;
    // Tells the filter's listeners that it changed.
    virtual void notifyChanged() = 0;
};

// The seven process-wide list filters: three of tables (cash, Chinese, Chinese open-face), four
// of tournaments. A null filter is skipped.
struct LobbyMoneyTypeFilters
{
    std::array<IMoneyTypeFilter*, 3> tables{};
    IMoneyTypeFilter* tournaments = nullptr;
    IMoneyTypeFilter* sitAndGo = nullptr;
    IMoneyTypeFilter* spinAndGo = nullptr;
    IMoneyTypeFilter* playerTournaments = nullptr;
};

}  // namespace Poker::cc
