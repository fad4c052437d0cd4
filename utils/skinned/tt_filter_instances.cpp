/*
 * Makes the process-wide list filters on demand and hands out references or pointers to them. An
 * accessor builds its filter on the first call, the constructor loads the stored choices, and
 * later calls return the same object until resetFilterInstancesForTests drops it.
 * currentTableFilter selects among the three table filters by the remembered game type, while
 * tableFilters and lobbyMoneyTypeFilters gather several filters and so make those not yet used.
 * The display orders are constants that do not depend on this state.
 */
#include "utils/skinned/tt_filter_instances.h"

#include "config/core/game_parameters.h"
#include "utils/skinned/tables_game_type.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::utils
{

namespace
{

// Made on first use and never destroyed: the lobby saves them after each change.
struct Instances
{
    TTFilterTables* tables = nullptr;
    TTFilterTables* chinese = nullptr;
    TTFilterTables* chineseOF = nullptr;
    TTFilterTournaments* tournaments = nullptr;
    TTFilterSitAngGoTournaments* sitAndGo = nullptr;
    TTFilterSitAngGoTournaments* luckyHand = nullptr;
    TTFilterPlayerTournaments* player = nullptr;
    TTFilterSpinAndGoTournaments* spinAndGo = nullptr;
};

// A null pointer means "not made yet". The accessors test and set these pointers without a lock,
// so they need a single calling thread.
Instances g_instances;

// The list name is the only argument that differs between the table filters. The two trailing
// flags, hide full and hide empty, do not outlast the constructor for a named list, because load()
// replaces them with the stored values.
TTFilterTables* makeTables(const char* listName)
{
    return new TTFilterTables(listName, false, TTFilter::kNoMoneyType, false, false, false);
}

// Returns the exact filter class, so the result fits its typed pointer in Instances. A class used
// here must offer this five-argument constructor.
template <class Filter>
Filter* makeTournaments(const char* listName)
{
    return new Filter(listName, false, TTFilter::kNoMoneyType, false, false);
}

}  // namespace

TTFilterTables& TTFilterTables::instance()
{
    if (g_instances.tables == nullptr)
        g_instances.tables = makeTables("Tables");
    return *g_instances.tables;
}

TTFilterTables& TTFilterTables::chineseInstance()
{
    if (g_instances.chinese == nullptr)
        g_instances.chinese = makeTables("ChineseTables");
    return *g_instances.chinese;
}

TTFilterTables& TTFilterTables::chineseOFInstance()
{
    if (g_instances.chineseOF == nullptr)
    {
        // The pointer goes into g_instances only after the pot types are cleared and saved, so
        // callers get the filter in its final form.
        TTFilterTables* filter = makeTables("ChineseOFTables");
        // Open-face games have no pot types: a choice kept from older versions would hide every
        // table.
        if (!filter->m_potTypes.empty() || filter->m_potTypeAdvancedOption != 0)
        {
            filter->m_potTypes.clear();
            filter->m_potTypeAdvancedOption = 0;
            // Must follow the two resets, because anyCriterionSet() counts the advanced pot type.
            // If that was the only criterion left, the advanced options are now switched off as
            // well.
            filter->m_useAdvancedOptions = filter->anyCriterionSet();
            filter->save();
        }
        g_instances.chineseOF = filter;
    }
    return *g_instances.chineseOF;
}

TTFilterTournaments& TTFilterTournaments::instance()
{
    if (g_instances.tournaments == nullptr)
        g_instances.tournaments = makeTournaments<TTFilterTournaments>("Tournaments");
    return *g_instances.tournaments;
}

TTFilterSitAngGoTournaments& TTFilterSitAngGoTournaments::instance()
{
    if (g_instances.sitAndGo == nullptr)
        g_instances.sitAndGo = makeTournaments<TTFilterSitAngGoTournaments>("SitAndGoTournaments");
    return *g_instances.sitAndGo;
}

TTFilterSitAngGoTournaments& TTFilterSitAngGoTournaments::luckyHandInstance()
{
    if (g_instances.luckyHand == nullptr)
        g_instances.luckyHand = makeTournaments<TTFilterSitAngGoTournaments>("LuckyHandTournaments");
    return *g_instances.luckyHand;
}

TTFilterPlayerTournaments& TTFilterPlayerTournaments::instance()
{
    if (g_instances.player == nullptr)
        g_instances.player = makeTournaments<TTFilterPlayerTournaments>("PlayerTournaments");
    return *g_instances.player;
}

TTFilterSpinAndGoTournaments& TTFilterSpinAndGoTournaments::instance()
{
    if (g_instances.spinAndGo == nullptr)
        g_instances.spinAndGo = makeTournaments<TTFilterSpinAndGoTournaments>("SpinAndGoTournaments");
    return *g_instances.spinAndGo;
}

TTFilterTables& currentTableFilter()
{
    // 0 stands for no remembered game type and is answered before the game parameters are looked
    // up.
    const std::int32_t gameType = tablesGameType();
    if (gameType == 0)
        return TTFilterTables::instance();
    switch (CGameParameters::forGameType(gameType).gameType())
    {
    case 'F':
    case 'I':
    case 'L':
    case 'M':
    case 'U':
        return TTFilterTables::chineseOFInstance();
    case 'N':
        return TTFilterTables::chineseInstance();
    // A game type that belongs to neither Chinese group falls back to the cash tables, so a filter
    // is returned for every value.
    default:
        return TTFilterTables::instance();
    }
}

std::array<TTFilterTables*, 3> tableFilters()
{
    return {&TTFilterTables::instance(), &TTFilterTables::chineseInstance(), &TTFilterTables::chineseOFInstance()};
}

Poker::cc::LobbyMoneyTypeFilters lobbyMoneyTypeFilters()
{
    // The struct holds plain pointers into g_instances, which dangle once
    // resetFilterInstancesForTests has run. The lucky-hand filter is not among them.
    Poker::cc::LobbyMoneyTypeFilters filters;
    filters.tables = {&TTFilterTables::instance(), &TTFilterTables::chineseInstance(),
                      &TTFilterTables::chineseOFInstance()};
    filters.tournaments = &TTFilterTournaments::instance();
    filters.sitAndGo = &TTFilterSitAngGoTournaments::instance();
    filters.spinAndGo = &TTFilterSpinAndGoTournaments::instance();
    filters.playerTournaments = &TTFilterPlayerTournaments::instance();
    return filters;
}

const std::vector<std::int32_t>& stakeClassesDisplayOrder()
{
    // Built once, on the first call; the returned reference stays valid until the program ends.
    static const std::vector<std::int32_t> order{0, 4, 3, 2, 1};
    return order;
}

const std::vector<std::int32_t>& scheduledTypesDisplayOrder()
{
    static const std::vector<std::int32_t> order{0, 1, 4, 2, 6, 8, 9};
    return order;
}

const std::vector<std::int32_t>& sngTypesDisplayOrder()
{
    static const std::vector<std::int32_t> order{0, 1, 2, 3, 4};
    return order;
}

void resetFilterInstancesForTests()
{
    // Deleting a filter runs its saving destructor; a list that was never used is null here and is
    // skipped without any effect.
    delete g_instances.tables;
    delete g_instances.chinese;
    delete g_instances.chineseOF;
    delete g_instances.tournaments;
    delete g_instances.sitAndGo;
    delete g_instances.luckyHand;
    delete g_instances.player;
    delete g_instances.spinAndGo;
    // Without this the accessors would find the old non-null pointers and return deleted filters.
    g_instances = Instances{};
}

}  // namespace Poker::utils
