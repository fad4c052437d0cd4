/*
 * Turns club owner history records of tables and tournaments into the texts of result lists and
 * detail views, one cell or field per call, picked by a column or node name and worded by skin
 * strings. Sums are formed in 128 bits and checked before narrowing, so one beyond 64 bits becomes
 * the none text. Stamps are checked with resultStampSet before they are formatted or subtracted.
 * No state is kept between calls. Anonymizing numbers the players in their present order and
 * changes the names that break ties in sorting, so the order of these two steps affects the list.
 */
#include "history/game_results_cells.h"

#include <algorithm>
#include <exception>
#include <limits>

#include <QString>

#include "base/date_time.h"
#include "base/str_format.h"
#include "config/core/value_text_converters.h"
#include "gui/skin_ls.h"
#include "protocol/records/club_owner_history_info_for_table.h"
#include "protocol/records/club_owner_history_info_for_tournament.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

using Wide = __int128;

// Passed as the money type for starting chips and final stacks, in place of the record's own money
// type.
constexpr std::int32_t kChips = 'T';

// Both limits belong to the range; one above the largest 64-bit value is the first that fails. It
// has to be asked before a sum is cast down, since the cast itself would silently change the
// value.
bool fits(Wide value)
{
    return value >= std::numeric_limits<std::int64_t>::min() && value <= std::numeric_limits<std::int64_t>::max();
}

// Used directly where an amount is one of several arguments of a text; an amount out of range then
// shows as the none text inside that sentence.
CStringUtf8 gameResultsCellsMoney(Wide amount, std::int32_t moneyType, const Poker::gui::CSkinLS& skin)
{
    if (!fits(amount))
        return skin.getString("common-string.none-value");
    return Poker::utils::formatAmountInCurrentCurrency(static_cast<std::int64_t>(amount), moneyType, true, true,
                                                       false);
}

// The key with the amount, or the none text alone when the amount is beyond 64 bits.
CStringUtf8 withMoney(const Poker::gui::CSkinLS& skin, const char* key, Wide amount, std::int32_t moneyType)
{
    // Checked here as well as in gameResultsCellsMoney, because otherwise the none text would be
    // wrapped in the wording of the key.
    if (!fits(amount))
        return skin.getString("common-string.none-value");
    return skin.getStringWithArg(key, gameResultsCellsMoney(amount, moneyType, skin));
}

// The parameter is unsigned, so callers must pass counts and IDs that are not negative; a negative
// number would come out as a huge one.
CStringUtf8 gameResultsCellsDecimal(std::uint64_t value)
{
    CStringUtf8 text;
    text << value;
    return text;
}

// The temporary skin string lives until the end of the full expression, so the pointer is still
// valid while QString copies the text.
QString format(const Poker::gui::CSkinLS& skin, const char* key)
{
    return QString::fromUtf8(skin.getString(key).c_str());
}

// "%1" the stamp's local date, "%2" its local time, by the format keys given.
CStringUtf8 stampText(const Poker::gui::CSkinLS& skin, const char* key, const CStringUtf8& stamp,
                      const char* dateFormatKey, const char* timeFormatKey)
{
    // The stamp is not checked here; callers ask resultStampSet first. Date and time are formatted
    // separately, so the skin text decides their order and what stands between them.
    return skin.getStringWithArgs(key, skin.formatDateTime(stamp, format(skin, dateFormatKey)),
                                  skin.formatTime(stamp, format(skin, timeFormatKey)));
}

CStringUtf8 typesText(const Poker::gui::CSkinLS& skin, std::int32_t gameType, std::int32_t potType)
{
    return skin.getStringWithArgs("dlg.game-results.cell.game-type", ::GameType.item(gameType).text,
                                  ::PotType.item(potType).text);
}

CStringUtf8 endTimeText(const Poker::gui::CSkinLS& skin, const CStringUtf8& stamp)
{
    // A record without a usable end has its own substitute text in the lists, while the detail
    // views use the general none text through startOrEnd.
    if (!resultStampSet(stamp))
        return skin.getString("dlg.game-results.cell.end-date-subst");
    return stampText(skin, "dlg.game-results.cell.end-date", stamp, "dlg.game-results.cell.end-date-fmt",
                     "dlg.game-results.cell.end-time-fmt");
}

// The period from start to end when both are set and the end comes later.
CStringUtf8 durationText(const Poker::gui::CSkinLS& skin, const char* key, const CStringUtf8& start,
                         const CStringUtf8& end)
{
    if (resultStampSet(start) && resultStampSet(end))
    {
        try
        {
            // The later stamp goes first: from 12:00:00 to 13:30:00 on one day is 5400 seconds.
            // Zero or a negative difference falls through to the none text.
            const std::int32_t seconds = zad::base::timeDiff(end, start);
            if (seconds > 0)
                return skin.getStringWithArg(key, Poker::utils::formatDateTimePeriod(skin, seconds, false));
        }
        catch (const std::exception&)
        {
            // A stamp outside the clock's range has no duration.
        }
    }
    return skin.getString("common-string.none-value");
}

CStringUtf8 startOrEnd(const Poker::gui::CSkinLS& skin, const char* key, const CStringUtf8& stamp,
                       const char* dateFormatKey, const char* timeFormatKey)
{
    if (!resultStampSet(stamp))
        return skin.getString("common-string.none-value");
    return stampText(skin, key, stamp, dateFormatKey, timeFormatKey);
}

// Sort key of the table players: 800 taken from the table and 500 brought to it give 300. Both
// sides are widened before the subtraction, so it cannot overflow.
Wide netResult(const Poker::CClubOwnerHistoryPlayerInfoForTable& p)
{
    return Wide(p.m_fromTable) - Wide(p.m_toTable);
}

// Widening the first operand is enough, as the additions run from left to right and each then
// happens in 128 bits. The prize cell, the result cell and the tournament sort share this total,
// so a change here reaches all three.
Wide prizeTotal(const Poker::CClubOwnerHistoryPlayerInfoForTournament& p)
{
    return Wide(p.m_mainPrizeAmount) + p.m_secondPrizeAmount + p.m_bountyPrizeAmount +
           p.m_bountyKnockoutWinnerReward;
}

// Negating in 128 bits is defined even for the smallest 64-bit value, whose magnitude no longer
// fits and so ends as the none text. The callers show the sign through the choice of the skin key.
Wide magnitude(Wide value)
{
    return value < 0 ? -value : value;
}

// A template because the two player records are separate types that share these field names.
template <class Row>
CStringUtf8 shownName(const Row& row)
{
    return Poker::utils::displayedPlayerName(row.m_playerNick, row.m_displayName);
}

// Highest key first, then by displayed name in ascending order: keys 300, 300 and -50 put the two
// equal rows in name order before the last. Rows equal in both may land in either order, since
// std::sort is not stable.
template <class Row, class Key>
void sortRows(std::vector<Row>& rows, Key key)
{
    std::sort(rows.begin(), rows.end(), [&key](const Row& a, const Row& b) {
        const Wide ka = key(a);
        const Wide kb = key(b);
        if (ka != kb)
            return ka > kb;
        return shownName(a).compare(shownName(b)) < 0;
    });
}

}  // namespace

bool resultStampSet(const CStringUtf8& stamp)
{
    // The all-zero text means that no time was recorded, so it is turned away before the parser is
    // asked.
    if (stamp.empty() || stamp.compare("0000-00-00 00:00:00") == 0)
        return false;
    try
    {
        // The parsed value is dropped; only whether the parser throws matters. A malformed stamp
        // is therefore treated like a missing one, and callers need no handling of their own.
        zad::base::parseDateTime(stamp);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// The column name alone picks the text. The comparisons are exact, so a renamed column must be
// changed here too, or its cells turn empty.
CStringUtf8 tableResultCellText(const Poker::CClubOwnerHistoryInfoForTable& t, const CStringUtf8& column,
                                const Poker::gui::CSkinLS& skin)
{
    const std::int32_t mt = t.m_moneyType;
    if (column.compare("table_name") == 0)
        return zad::base::strFormat(skin.getString("dlg.game-results.cell.table-name"), t.m_tableName,
                                    gameResultsCellsMoney(t.m_lowBet, mt, skin), gameResultsCellsMoney(t.m_highBet, mt, skin),
                                    gameResultsCellsMoney(t.m_sumToTable, mt, skin));
    if (column.compare("stakes") == 0)
        return skin.getStringWithArgs("dlg.game-results.cell.table-stakes", gameResultsCellsMoney(t.m_lowBet, mt, skin),
                                      gameResultsCellsMoney(t.m_highBet, mt, skin));
    if (column.compare("buyin") == 0)
        return withMoney(skin, "dlg.game-results.cell.table-buyin", t.m_sumToTable, mt);
    if (column.compare("game_type") == 0)
        return typesText(skin, t.m_gameType, t.m_potType);
    if (column.compare("end_time") == 0)
        return endTimeText(skin, t.m_endedStamp);
    if (column.compare("fee") == 0)
    {
        // One cell serves two kinds of charge: a positive commission wins, otherwise the rake is
        // shown even when it is zero. With commission 0 and rake 250 the cell shows 250 in the
        // rake wording.
        if (t.m_sumCommission > 0)
            return withMoney(skin, "dlg.game-results.cell.comission", t.m_sumCommission, mt);
        return withMoney(skin, "dlg.game-results.cell.rake", t.m_sumRake, mt);
    }
    // An unknown column gives an empty text, not an error.
    return {};
}

CStringUtf8 tournamentResultCellText(const Poker::CClubOwnerHistoryInfoForTournament& t, const CStringUtf8& column,
                                     const Poker::gui::CSkinLS& skin)
{
    const std::int32_t mt = t.m_moneyType;
    // Only type 'G' takes the sit-and-go wording; each other type gets the multi-table one.
    if (column.compare("tournament_name") == 0)
        return skin.getStringWithArgs(
            "dlg.game-results.cell.tournament-name", t.m_tournamentName,
            skin.getString(t.m_tourType == 'G' ? "dlg.game-results.cell.sng-name" : "dlg.game-results.cell.mtt-name"),
            gameResultsCellsMoney(t.m_sumBuyIn, mt, skin));
    if (column.compare("buyin") == 0)
        return withMoney(skin, "dlg.game-results.cell.tournament-buyin", t.m_sumBuyIn, mt);
    if (column.compare("rank") == 0)
        // A summary carries no rank of its own.
        return skin.getStringWithArg("dlg.game-results.cell.tournament-rank", 0);
    if (column.compare("game_type") == 0)
        return typesText(skin, t.m_gameType, t.m_potType);
    if (column.compare("end_time") == 0)
        return endTimeText(skin, t.m_endedStamp);
    // Add-on and rebuy fees count as commission here: 100, 20 and 10 show as 130.
    if (column.compare("fee") == 0)
        return withMoney(skin, "dlg.game-results.cell.comission",
                         Wide(t.m_sumCommission) + t.m_sumAddonFee + t.m_sumRebuyFee, mt);
    return {};
}

// Node names are matched with their leading slash, and an unknown node gives an empty text.
CStringUtf8 tableDetailsValue(const Poker::CClubOwnerHistoryInfoForTable& t, const char* node,
                              const Poker::gui::CSkinLS& skin)
{
    const CStringUtf8 which(node);
    const char* dateFmt = "dlg.game-results-table-details.date-fmt";
    const char* timeFmt = "dlg.game-results-table-details.time-fmt";
    // For a table the start is the resume stamp, and the duration below counts from the same
    // stamp, so the two fields agree.
    if (which.compare("/start-date-value") == 0)
        return startOrEnd(skin, "dlg.game-results-table-details.start-date-timestamp", t.m_resumeStamp, dateFmt,
                          timeFmt);
    if (which.compare("/end-date-value") == 0)
        return startOrEnd(skin, "dlg.game-results-table-details.end-date-timestamp", t.m_endedStamp, dateFmt,
                          timeFmt);
    if (which.compare("/duration-value") == 0)
        return durationText(skin, "dlg.game-results-table-details.duration", t.m_resumeStamp, t.m_endedStamp);
    if (which.compare("/total-buyin-value") == 0)
        return withMoney(skin, "dlg.game-results-table-details.buy-in", t.m_sumToTable, t.m_moneyType);
    // The number is the count of player entries the record carries, not a field of its own.
    if (which.compare("/players-value") == 0)
        return skin.getStringWithArg("dlg.game-results-table-details.players", gameResultsCellsDecimal(t.m_playersInfo.size()));
    // Rake and commission are added together here, with the first widened so that the sum cannot
    // overflow.
    if (which.compare("/total-fee-value") == 0)
        return withMoney(skin, "dlg.game-results-table-details.rake", Wide(t.m_sumRake) + t.m_sumCommission,
                         t.m_moneyType);
    if (which.compare("/total-insurance-value") == 0)
        return withMoney(skin, "dlg.game-results-table-details.insurance", t.m_sumInsurance, t.m_moneyType);
    return {};
}

CStringUtf8 tournamentDetailsValue(const Poker::CClubOwnerHistoryInfoForTournament& t, const char* node,
                                   const Poker::gui::CSkinLS& skin)
{
    const CStringUtf8 which(node);
    const char* dateFmt = "dlg.game-results-tournament-details.date-fmt";
    const char* timeFmt = "dlg.game-results-tournament-details.time-fmt";
    if (which.compare("/start-date-value") == 0)
        return startOrEnd(skin, "dlg.game-results-tournament-details.start-date-timestamp", t.m_startedStamp,
                          dateFmt, timeFmt);
    if (which.compare("/end-date-value") == 0)
        return startOrEnd(skin, "dlg.game-results-tournament-details.end-date-timestamp", t.m_endedStamp, dateFmt,
                          timeFmt);
    // An unset stamp, or an end not later than the start, leaves the none text here even if the
    // two date fields are filled.
    if (which.compare("/duration-value") == 0)
        return durationText(skin, "dlg.game-results-tournament-details.duration", t.m_startedStamp,
                            t.m_endedStamp);
    if (which.compare("/total-buyin-value") == 0)
        return withMoney(skin, "dlg.game-results-tournament-details.buy-in", t.m_sumBuyIn, t.m_moneyType);
    if (which.compare("/players-value") == 0)
        return skin.getStringWithArg("dlg.game-results-tournament-details.players",
                                     gameResultsCellsDecimal(t.m_playersInfo.size()));
    // The pool is the sum of the record's four prize totals, the same kinds that prizeTotal adds
    // up for a single player.
    if (which.compare("/prize-pool-value") == 0)
        return withMoney(skin, "dlg.game-results-tournament-details.prize-pool",
                         Wide(t.m_sumMainPrizeAmount) + t.m_sumSecondPrizeAmount + t.m_sumBountyPrizeAmount +
                             t.m_sumBountyKnockoutWinnerReward,
                         t.m_moneyType);
    if (which.compare("/starting-chips-value") == 0)
        return withMoney(skin, "dlg.game-results-tournament-details.starting-chips", t.m_initialFunds, kChips);
    return {};
}

CStringUtf8 tableDetailsPlayerCellText(const Poker::CClubOwnerHistoryPlayerInfoForTable& p, std::int32_t moneyType,
                                       bool anonymous, const CStringUtf8& column, const Poker::gui::CSkinLS& skin)
{
    // With anonymous set the ID is shown as 0, for every row including the player's own. The name
    // is not hidden here; anonymizeTablePlayers must have replaced it in the record beforehand.
    if (column.compare("name") == 0)
        return skin.getStringWithArgs("dlg.game-results-table-details.lst-players.cell.player-info", shownName(p),
                                      gameResultsCellsDecimal(anonymous ? 0 : p.m_playerId));
    if (column.compare("buyin") == 0)
        return withMoney(skin, "dlg.game-results-table-details.lst-players.cell.player-buy-in", p.m_toTable,
                         moneyType);
    if (column.compare("results") == 0)
    {
        // Money still on the table counts for the player: 200 on the table, 500 taken and 1000
        // brought make -300, shown as 300 in the lost wording. A result of zero takes the won
        // wording.
        const Wide r = Wide(p.m_sumOnTable) + p.m_fromTable - p.m_toTable;
        return withMoney(skin,
                         r < 0 ? "dlg.game-results-table-details.lst-players.cell.player-lost-funds"
                               : "dlg.game-results-table-details.lst-players.cell.player-won-funds",
                         magnitude(r), moneyType);
    }
    if (column.compare("rake") == 0)
        return withMoney(skin, "dlg.game-results-table-details.lst-players.cell.player-rake",
                         Wide(p.m_sumRake) + p.m_commission, moneyType);
    if (column.compare("insurance") == 0)
        return withMoney(skin, "dlg.game-results-table-details.lst-players.cell.player-insurance", p.m_sumIns,
                         moneyType);
    return {};
}

CStringUtf8 tournamentDetailsPlayerCellText(const Poker::CClubOwnerHistoryPlayerInfoForTournament& p,
                                            std::int32_t moneyType, const CStringUtf8& column,
                                            const Poker::gui::CSkinLS& skin)
{
    if (column.compare("name") == 0)
        return skin.getStringWithArgs("dlg.game-results-tournament-details.lst-players.cell.player-info",
                                      shownName(p), gameResultsCellsDecimal(p.m_playerId));
    // The stored place counts from zero, so place 0 shows as rank 1. The addition runs in 64 bits.
    if (column.compare("rank") == 0)
        return skin.getStringWithArg("dlg.game-results-tournament-details.lst-players.cell.player-rank",
                                     gameResultsCellsDecimal(std::uint64_t(p.m_place) + 1));
    if (column.compare("prize") == 0)
        return withMoney(skin, "dlg.game-results-tournament-details.lst-players.cell.player-prize", prizeTotal(p),
                         moneyType);
    if (column.compare("result") == 0)
    {
        // Everything the player paid, fees included, so that the result is net of them.
        const Wide costs = Wide(p.m_buyIn) + p.m_commission + p.m_entryFee + p.m_bountyKnockoutValue + p.m_sumAddon +
                           p.m_sumAddonFee + p.m_sumRebuy + p.m_sumRebuyFee;
        // A ticket's price counts as a gain beside the prizes: prizes of 500, a ticket of 50 and
        // costs of 110 give 440. Only a result above zero takes the won wording.
        const Wide r = prizeTotal(p) + p.m_ticketPrice - costs;
        return withMoney(skin,
                         r > 0 ? "dlg.game-results-tournament-details.lst-players.cell.player-won-funds"
                               : "dlg.game-results-tournament-details.lst-players.cell.player-lost-funds",
                         magnitude(r), moneyType);
    }
    if (column.compare("hands") == 0)
        return skin.getStringWithArg("dlg.game-results-tournament-details.lst-players.cell.player-hands",
                                     gameResultsCellsDecimal(p.m_sumHands));
    if (column.compare("stack") == 0)
        return withMoney(skin, "dlg.game-results-tournament-details.lst-players.cell.player-stack", p.m_finishStack,
                         kChips);
    return {};
}

// Renames the players in place, so the real names are gone from the vector afterwards; the IDs
// stay and are hidden by the anonymous flag of the cell text. If self matches no player, all are
// renamed.
void anonymizeTablePlayers(std::vector<Poker::CClubOwnerHistoryPlayerInfoForTable>& players, std::uint32_t self,
                           const Poker::gui::CSkinLS& skin)
{
    std::uint64_t counter = 1;
    for (Poker::CClubOwnerHistoryPlayerInfoForTable& p : players)
    {
        // The counter does not advance for the player's own row, so the others are numbered
        // without a gap: for three rows with the own one in the middle they get 1 and 2.
        if (p.m_playerId == self)
            continue;
        const CStringUtf8 name = skin.getStringWithArg("dlg.table.anonymous-player-name-format", gameResultsCellsDecimal(counter));
        // Both names are replaced, because shownName builds the displayed name from the two.
        p.m_playerNick = name;
        p.m_displayName = name;
        ++counter;
    }
}

void sortTablePlayers(std::vector<Poker::CClubOwnerHistoryPlayerInfoForTable>& players)
{
    sortRows(players, netResult);
}

// The order follows the prizes won, not the net result, so buy-ins and fees have no influence on
// it.
void sortTournamentPlayers(std::vector<Poker::CClubOwnerHistoryPlayerInfoForTournament>& players)
{
    sortRows(players, prizeTotal);
}

std::int32_t detailsSpannedRows(std::int32_t panelHeight, std::int32_t rowHeight)
{
    // Guards the division against a zero row height and gives an empty panel one row.
    if (rowHeight <= 0 || panelHeight <= 0)
        return 1;
    // Rounds up so that the rows cover the whole panel: 100 over rows of 30 gives 129 / 30 = 4,
    // while 90 gives exactly 3. The 64-bit sum cannot overflow for large heights.
    return static_cast<std::int32_t>((std::int64_t(panelHeight) + rowHeight - 1) / rowHeight);
}

}  // namespace Poker::forms
