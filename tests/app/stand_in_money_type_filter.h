#pragma once

#include <cstddef>
#include <string>
#include <vector>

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

// The lobby's seven filters as a test registers them: three of tables, then tournaments,
// sit-and-go, Spin&Go and player tournaments.
struct StandInLobbyFilters
{
    Poker::cc::LobbyMoneyTypeFilters filters()
    {
        Poker::cc::LobbyMoneyTypeFilters all;
        for (std::size_t i = 0; i < 3; ++i)
            all.tables[i] = &table[i];
        all.tournaments = &tournament[0];
        all.sitAndGo = &tournament[1];
        all.spinAndGo = &tournament[2];
        all.playerTournaments = &tournament[3];
        return all;
    }
    // The filters' states in the order above.
    std::vector<std::string> states() const
    {
        std::vector<std::string> list;
        for (const StandInFilter& f : table)
            list.push_back(f.state());
        for (const StandInFilter& f : tournament)
            list.push_back(f.state());
        return list;
    }

    StandInFilter table[3] = {{true, 'P'}, {true, 'P'}, {false, 'P'}};
    StandInFilter tournament[4] = {{true, 'P'}, {true, 'P'}, {true, 'P'}, {true, 'P'}};
};

}  // namespace zad::test
