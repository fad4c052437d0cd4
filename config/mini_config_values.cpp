/*
 * Builds the starting values that each load fills in, and compares the small row types. The member
 * initialisers in the header come first, then the program configuration overrides the title and
 * some choice lists, depending on its caption and clubs settings. Two lists are copied from others
 * at the end, so the overrides must be done by then.
 */
#include "config/mini_config_values.h"

#include <QList>

#include "config/poker_configuration.h"

namespace
{

// The title shown when the brand fixes the caption instead of taking the server's.
constexpr char kHardcodedClientTitle[] = "Vantor Poker";

// The cast wraps negative input: -1 would become 4294967295, so the source lists must hold no
// negative numbers.
std::vector<std::uint32_t> counts(const QList<int>& list)
{
    std::vector<std::uint32_t> result;
    for (int value : list) result.push_back(static_cast<std::uint32_t>(value));
    return result;
}

std::vector<std::int64_t> amounts(const QList<int>& list)
{
    std::vector<std::int64_t> result;
    for (int value : list) result.push_back(value);
    return result;
}

}  // namespace

bool operator==(const CRateTableItem& a, const CRateTableItem& b)
{
    return a.level == b.level && a.amountFrom == b.amountFrom && a.name == b.name;
}

bool operator!=(const CRateTableItem& a, const CRateTableItem& b)
{
    return !(a == b);
}

bool operator==(const CVpipLimit& a, const CVpipLimit& b)
{
    return a.name == b.name && a.bbFrom == b.bbFrom && a.bbTo == b.bbTo;
}

bool operator!=(const CVpipLimit& a, const CVpipLimit& b)
{
    return !(a == b);
}

CMiniConfigValues CMiniConfigValues::withDefaults()
{
    const Poker::common::CPokerConfiguration& program = *Poker::common::CPokerConfiguration::instance();
    CMiniConfigValues values;
    if (program.useHardcodedAppCaption())
        values.ClientTitle = kHardcodedClientTitle;
    // The clubs branch replaces seven lists, even with an empty source. The other branch sets only
    // the player limits, which have no initialiser, so buy-ins for example stay 100, 200, 500.
    if (program.useClubsParadigm())
    {
        values.TableAllowedBuyInsInBB = counts(program.clubTableAllowedBuyInsInBb());
        values.TableAllowedPlayTimeSeconds = counts(program.clubGameAllowedPlayTimeSeconds());
        values.TournamentAllowedBuyIns = amounts(program.clubTournamentAllowedBuyIns());
        values.TournamentAllowedStartingChips = amounts(program.clubTournamentAllowedChips());
        values.TournamentAllowedLevelTimeSeconds = counts(program.clubTournamentAllowedLevelTimeSeconds());
        values.TournamentAllowedLevelsBeforeBreak = counts(program.clubTournamentAllowedLevelsBeforeBreak());
        values.TournamentAllowedMaxPlayers = counts(program.clubTournamentAllowedMaxPlayers());
    }
    else
    {
        values.TournamentAllowedMaxPlayers = counts(program.tournamentAllowedMaxPlayers());
    }
    // These two follow their source list's default, whichever rule set it.
    values.TournamentSnGAllowedMaxPlayers = values.TournamentAllowedMaxPlayers;
    // Without this copy, clubs mode would keep 180, 300, 480, 600 here while the main level times
    // changed.
    values.TournamentAllowedPostAddonLevelTimeSeconds = values.TournamentAllowedLevelTimeSeconds;
    return values;
}
