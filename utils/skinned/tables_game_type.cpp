/*
 * Keeps the last shown game type in one process-wide variable, filled from the settings on first
 * use. Saving and the three family tests go through tablesGameType, so each of them can trigger
 * that read.
 */
#include "utils/skinned/tables_game_type.h"

#include <algorithm>

#include "services/settings.h"
#include "utils/game_type_lists.h"

namespace Poker::utils
{

namespace
{

constexpr const char* kTablesGameTypeKey = "Filters/TablesGameType";
constexpr std::int32_t kNotRead = -1;

std::int32_t g_tablesGameType = kNotRead;

}  // namespace

std::int32_t& tablesGameType()
{
    // The value -1 stands for not read yet, so assigning it through the reference makes the next
    // call read the settings again.
    if (g_tablesGameType == kNotRead)
    {
        Poker::cc::CSettings settings;
        g_tablesGameType = settings.getInt(kTablesGameTypeKey, 0);
    }
    return g_tablesGameType;
}

void saveTablesGameType()
{
    Poker::cc::CSettings settings;
    settings.setInt(kTablesGameTypeKey, tablesGameType());
}

void resetTablesGameTypeForTests()
{
    g_tablesGameType = kNotRead;
}

bool isTablesGameTypeHoldem()
{
    const std::vector<std::int32_t>& list = holdemGameTypes();
    return std::find(list.begin(), list.end(), tablesGameType()) != list.end();
}

bool isTablesGameTypeOmaha()
{
    return isOmahaGameType(tablesGameType());
}

bool isTablesGameTypeChinese()
{
    return isChineseGameType(tablesGameType());
}

}  // namespace Poker::utils
