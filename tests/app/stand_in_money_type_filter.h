#pragma once

#include <string>

#include "app/lobby_filter_money_types.h"

namespace zad::test
{

// Stands in for one of the lobby's list filters: its selection, its money type and how often it
// was told of a change.
class StandInFilter : public Poker::cc::IMoneyTypeFilter
{
public:
    StandInFilter(bool selected, int moneyType) : selected(selected), type(moneyType) {}
    bool isMoneyTypeSelected() const override { return selected; }
    int moneyType() const override { return type; }
    void setMoneyTypeSelection(bool on, int moneyType) override
    {
        selected = on;
        type = moneyType;
    }
    void notifyChanged() override { ++notified; }
    // "on:P": selected, money type P.
    std::string state() const { return std::string(selected ? "on:" : "off:") + static_cast<char>(type); }

    bool selected;
    int type;
    int notified = 0;
};

}  // namespace zad::test
