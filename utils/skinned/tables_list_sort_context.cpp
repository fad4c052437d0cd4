/*
 * Orders cash tables for a list by one column. The constructor turns the column key into an enum
 * value, prepareRows can then convert the small blinds ahead of the sort, and lessThan answers
 * each comparison: favourites first, then the column's own rule, in many columns ending with the
 * table names. The comparator class supplies names and ids of the two rows. Pass holds what the
 * comparisons share, such as the clock, converter texts and converted amounts, and lives as long
 * as its context.
 */
#include "utils/skinned/tables_list_sort_context.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "gui/skin_ls.h"
#include "protocol/records/table_info.h"
#include "services/favorite_tables.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/list_cell_rules.h"
#include "utils/skinned/table_list_cell_formatter.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;
using Poker::CTableInfo;

namespace
{

enum TablesListSortContextKey
{
    kTablesOther,
    kTablesId,
    kTablesName,
    kTablesStakes,
    kTablesMoney,
    kTablesPlayers,
    kTablesPot,
    kTablesSpeed,
    kTablesGame,
    kTablesHandsPerHour,
    kTablesWaiting,
    kTablesAveragePot,
    kTablesMaxCash,
    kTablesMinCash,
    kTablesAverageCash,
    kTablesUnitLimit,
    kTablesBuyIn,
    kTablesGamePot,
    kTablesStart,
    kTablesTimeToEnd,
    kTablesSubType,
    kTablesStyle,
};

// The constructor calls this once, so comparisons switch on a number and compare no key text. Two
// names may share a value: "unit-cost" sorts exactly like "stakes", and "scoringMethod" like
// "pot".
int tablesListSortContextKeyOf(const CStringUtf8& key)
{
    static const std::pair<const char*, TablesListSortContextKey> kKeys[] = {
        {"id", kTablesId},          {"name", kTablesName},          {"stakes", kTablesStakes},     {"unit-cost", kTablesStakes},
        {"money", kTablesMoney},    {"players", kTablesPlayers},    {"pot", kTablesPot},           {"scoringMethod", kTablesPot},
        {"speed", kTablesSpeed},    {"game", kTablesGame},          {"hhr", kTablesHandsPerHour},  {"waiting", kTablesWaiting},
        {"avg-pot", kTablesAveragePot}, {"max_cash", kTablesMaxCash}, {"min_cash", kTablesMinCash}, {"avg_cash", kTablesAverageCash},
        {"unit-limit", kTablesUnitLimit}, {"buy-in", kTablesBuyIn},  {"game-pot", kTablesGamePot},  {"start", kTablesStart},
        {"time-to-end", kTablesTimeToEnd}, {"sub-type", kTablesSubType}, {"style", kTablesStyle},
    };
    for (const auto& [name, value] : kKeys)
    {
        if (key.compare(name) == 0)
            return value;
    }
    return kTablesOther;
}

std::pair<std::int64_t, std::int64_t> tablesListSortContextBuyInRange(const CTableInfo& table)
{
    Poker::cdm::CClientDataModel* model = formatterModel();
    // Without a model each table gets the same 0 to 0 range, so the buy-in column falls through to
    // the names.
    if (model == nullptr)
        return {0, 0};
    return model->tables().getBuyInRange(table.m_id);
}

std::uint32_t waitingCount(const CTableInfo& table)
{
    // A negative count sorts as nobody waiting. Cast directly, -1 would become 4294967295 and
    // count as the longest queue.
    return table.m_numAwaitingPlrs > 0 ? static_cast<std::uint32_t>(table.m_numAwaitingPlrs) : 0;
}

bool tablesListSortContextIsResumed(const CTableInfo& table)
{
    return table.m_doneAutoResumeByNumPlayers || table.m_doneManualResume;
}

}  // namespace

CStringUtf8 TablesListPresentationManagerItemComparator::rowName(bool first) const
{
    return first ? tableName(m_a) : tableName(m_b);
}

std::uint32_t TablesListPresentationManagerItemComparator::rowId(bool first) const
{
    return first ? m_a.m_id : m_b.m_id;
}

int TablesListPresentationManagerItemComparator::compareRowNames() const
{
    // The result is the plain order of the two names; the sort direction is not applied here.
    return tableName(m_a).compare(tableName(m_b));
}

// What one sort pass looks up once: the server's clock and the converter and cell texts that
// repeat from row to row.
struct CTablesListSortContext::Pass
{
    // Filled by the constructor for the time-to-end column only, and empty for the others.
    CStringUtf8 serverNow;
    CConverterTexts converters;
    CDisplayAmounts amounts;
    // The "game-pot" cell of a row that is not a named mixed game depends on its game and pot
    // types alone.
    std::map<std::pair<std::int32_t, std::int32_t>, CStringUtf8> gamePotTexts;
    // The rows of prepareRows and their small blinds in the display currency, by position.
    const CTableInfo* rows = nullptr;
    std::size_t rowCount = 0;
    std::vector<std::int64_t> smallBlinds;

    // The row's small blind in the display currency, from the prepared keys when it is one of
    // the prepared rows.
    std::int64_t smallBlind(const CTableInfo& row)
    {
        // std::less gives a total order even for pointers into different arrays, where the
        // built-in operator promises none. That matters because the row may be a copy outside the
        // prepared array, such as a pivot held by a sort.
        const std::less<const CTableInfo*> before;
        if (rows != nullptr && !before(&row, rows) && before(&row, rows + rowCount))
            return smallBlinds[static_cast<std::size_t>(&row - rows)];
        // Rows outside the prepared array are converted on the spot, so prepareRows saves work but
        // is not required.
        return amounts.convert(row.m_blinds[0], row.m_moneyType);
    }
};

CTablesListSortContext::CTablesListSortContext(const CStringUtf8& key, bool ascending, const Poker::gui::CSkinLS& skin,
                                               const Poker::cc::CFavoriteTables* favorites)
    : m_key(tablesListSortContextKeyOf(key)), m_ascending(ascending), m_skin(skin), m_favorites(favorites), m_pass(std::make_unique<Pass>())
{
    // One reading serves the whole pass. With a moving clock, a resumed table with 61 seconds left
    // would sort after a paused one with 60 and, two seconds later, before it, and the sort would
    // see contradictory answers.
    if (m_key == kTablesTimeToEnd)
        m_pass->serverNow = serverNowText();
}

// Defined here because the unique_ptr needs the complete Pass type to destroy it, and that type is
// complete only in this source file.
CTablesListSortContext::~CTablesListSortContext() = default;

// The blinds are stored by position and the array is only pointed to, so the rows must stay in
// place and unchanged while lessThan is in use. Sort pointers or indexes to them, not the array
// itself: a row moved to another slot would get that slot's blind.
void CTablesListSortContext::prepareRows(const CTableInfo* rows, std::size_t count)
{
    // Only the columns that compare the small blinds first have keys worth taking.
    if (rows == nullptr || (m_key != kTablesStakes && m_key != kTablesPlayers))
        return;
    Pass& pass = *m_pass;
    // The old array is forgotten before the blinds are refilled. Should an allocation throw
    // midway, smallBlind finds no prepared rows and converts directly, so it cannot index a
    // half-filled vector.
    pass.rows = nullptr;
    pass.smallBlinds.clear();
    for (std::size_t i = 0; i < count; ++i)
        pass.smallBlinds.push_back(pass.amounts.convert(rows[i].m_blinds[0], rows[i].m_moneyType));
    pass.rows = rows;
    pass.rowCount = count;
}

bool CTablesListSortContext::lessThan(const CTableInfo& a, const CTableInfo& b) const
{
    // Favourites come first in both directions. The column decides only when both tables are
    // favourites or neither is.
    if (m_favorites != nullptr)
    {
        const bool favoriteA = m_favorites->contains(a.m_id);
        const bool favoriteB = m_favorites->contains(b.m_id);
        if (favoriteA != favoriteB)
            return favoriteA;
    }
    // The method is const, yet it fills the caches behind m_pass, so one context must not be used
    // from two threads at once.
    CConverterTexts& converters = m_pass->converters;
    const auto inDisplayCurrency = [this](std::int64_t amount, std::int32_t moneyType) {
        return m_pass->amounts.convert(amount, moneyType);
    };
    const TablesListPresentationManagerItemComparator comparator(m_ascending, a, b);
    const bool up = m_ascending;
    // A before B for values that differ, in the sort's direction.
    const auto ordered = [up](auto x, auto y) { return up ? x < y : y < x; };
    // The larger first when ascending, the smaller first when descending.
    const auto reversed = [up](auto x, auto y) { return up ? y < x : x < y; };
    const auto smallBlinds = [&]() {
        return std::make_pair(m_pass->smallBlind(a), m_pass->smallBlind(b));
    };
    // Both amounts are converted before they are compared, since the two tables may use different
    // money types and their raw numbers would not be on one scale.
    const auto amounts = [&](const std::int64_t CTableInfo::*field) {
        return comparator.compareAmounts(inDisplayCurrency(a.*field, a.m_moneyType),
                                         inDisplayCurrency(b.*field, b.m_moneyType));
    };
    const auto cash = [&](std::size_t index) {
        return comparator.compareAmounts(inDisplayCurrency(a.m_cash[index], a.m_moneyType),
                                         inDisplayCurrency(b.m_cash[index], b.m_moneyType));
    };

    switch (m_key)
    {
    case kTablesId:
        return ordered(a.m_id, b.m_id);
    case kTablesName:
        return comparator.compareByName();
    case kTablesStakes:
    {
        // With small blinds of 50 and 100 the 50 comes first when ascending. With equal blinds, a
        // table with 6 players precedes one with 4 whichever direction is asked.
        const auto [blindA, blindB] = smallBlinds();
        if (blindA != blindB)
            return ordered(blindA, blindB);
        // The fuller table first, then the larger, in both directions.
        if (a.m_plrs != b.m_plrs)
            return a.m_plrs > b.m_plrs;
        if (a.m_seats != b.m_seats)
            return a.m_seats > b.m_seats;
        return comparator.compareByName();
    }
    case kTablesMoney:
        return comparator.compareTexts(converters.text(::MoneyType, a.m_moneyType),
                                       converters.text(::MoneyType, b.m_moneyType));
    case kTablesPlayers:
    {
        if (a.m_plrs != b.m_plrs)
            return ordered(a.m_plrs, b.m_plrs);
        const auto [blindA, blindB] = smallBlinds();
        // Pools compare by stakes alone, ordinary tables by stakes and seats. A pool and an
        // ordinary table with the same players would compare by stakes alone too, but then a
        // pool could sort between two tables whose seats already ordered them the other way: no
        // consistent order for std::sort. Ordinary tables sort before pools instead (ascending).
        const bool poolA = (a.m_flags & CTableInfo::kFlagF) != 0;
        const bool poolB = (b.m_flags & CTableInfo::kFlagF) != 0;
        if (poolA != poolB)
            return ordered(poolA, poolB);
        // Both rows are pools here, as the mixed case has returned above. The seats stay out of
        // it, and when ascending the higher blind comes first.
        if (poolA)
            return blindA == blindB ? comparator.compareByName() : reversed(blindA, blindB);
        // Both tables are empty here, the counts being equal, and stakes outrank seats. Ascending,
        // an empty 9-seat table with a blind of 100 precedes an empty 6-seat one with 50. With 3
        // players at each, the seats would decide first and the 6-seat table would lead.
        if (a.m_plrs == 0)
        {
            if (blindA != blindB)
                return reversed(blindA, blindB);
            return a.m_seats != b.m_seats ? ordered(a.m_seats, b.m_seats) : comparator.compareByName();
        }
        if (a.m_seats != b.m_seats)
            return ordered(a.m_seats, b.m_seats);
        return blindA != blindB ? reversed(blindA, blindB) : comparator.compareByName();
    }
    case kTablesPot:
    {
        // A mixed game sorts by the skin's mixed pot text, or as an empty text when the skin has
        // none, and its pot type is not looked up.
        const auto potText = [&](const CTableInfo& row) {
            if (row.m_gameType == '#')
                return m_skin.hasString("gt-mixed.potType") ? m_skin.getString("gt-mixed.potType") : CStringUtf8();
            return converters.text(::PotType, row.m_potType);
        };
        return comparator.compareTexts(potText(a), potText(b));
    }
    case kTablesSpeed:
        return comparator.compareTexts(converters.text(::GameSpeed, static_cast<std::int32_t>(a.m_speed)),
                                       converters.text(::GameSpeed, static_cast<std::int32_t>(b.m_speed)));
    case kTablesGame:
        return comparator.compareTexts(converters.text(::GameType, a.m_gameType),
                                       converters.text(::GameType, b.m_gameType));
    case kTablesHandsPerHour:
        return comparator.compareCounts(a.m_handsPerHour, b.m_handsPerHour);
    case kTablesWaiting:
        return comparator.compareCounts(waitingCount(a), waitingCount(b));
    case kTablesAveragePot:
        return amounts(&CTableInfo::m_avgPot);
    case kTablesMaxCash:
        return cash(1);
    case kTablesMinCash:
        return cash(0);
    case kTablesAverageCash:
        return cash(2);
    case kTablesUnitLimit:
    {
        // A small blind of 0 sorts as a limit of 0.
        std::int32_t limitA = 0;
        // tableUnitLimit leaves its output alone when it returns false, so these zeros are what a
        // table without a ratio sorts by.
        std::int32_t limitB = 0;
        tableUnitLimit(a, limitA);
        tableUnitLimit(b, limitB);
        return limitA == limitB ? comparator.compareByName() : ordered(limitA, limitB);
    }
    case kTablesBuyIn:
    {
        const auto rangeA = tablesListSortContextBuyInRange(a);
        const auto rangeB = tablesListSortContextBuyInRange(b);
        // The upper ends are converted only when the lower ends tie in the display currency:
        // ranges of 100 to 500 and 100 to 300 in one money type are told apart by 500 and 300.
        const std::int64_t firstA = inDisplayCurrency(rangeA.first, a.m_moneyType);
        const std::int64_t firstB = inDisplayCurrency(rangeB.first, b.m_moneyType);
        if (firstA != firstB)
            return ordered(firstA, firstB);
        const std::int64_t secondA = inDisplayCurrency(rangeA.second, a.m_moneyType);
        const std::int64_t secondB = inDisplayCurrency(rangeB.second, b.m_moneyType);
        return secondA != secondB ? ordered(secondA, secondB) : comparator.compareByName();
    }
    case kTablesGamePot:
    {
        const CStringUtf8& gameA = converters.text(::GameType, a.m_gameType);
        const CStringUtf8& gameB = converters.text(::GameType, b.m_gameType);
        // Game and pot texts are tried first because they come from the converter cache. The full
        // cell text is built only for rows that tie on both.
        if (gameA.compare(gameB) != 0)
            return comparator.compareTexts(gameA, gameB);
        const CStringUtf8& potA = converters.text(::PotType, a.m_potType);
        const CStringUtf8& potB = converters.text(::PotType, b.m_potType);
        if (potA.compare(potB) != 0)
            return comparator.compareTexts(potA, potB);
        const auto cell = [this](const CTableInfo& row) -> CStringUtf8 {
            static const CStringUtf8 kGamePotKey("game-pot");
            // These rows bypass the cache. A row with id 0 shows the none-value text, and a mixed
            // game may show its own name, so storing either under the game and pot types would
            // give other rows the wrong text.
            if (row.m_id == 0 || row.m_gameType == '#')
                return CTableListCellFormatter(&row, kGamePotKey, m_skin).text();
            auto& texts = m_pass->gamePotTexts;
            const auto at = texts.find({row.m_gameType, row.m_potType});
            if (at != texts.end())
                return at->second;
            CStringUtf8 text = CTableListCellFormatter(&row, kGamePotKey, m_skin).text();
            texts.emplace(std::make_pair(row.m_gameType, row.m_potType), text);
            return text;
        };
        return comparator.compareTexts(cell(a), cell(b));
    }
    case kTablesStart:
    {
        const bool resumedA = tablesListSortContextIsResumed(a);
        const bool resumedB = tablesListSortContextIsResumed(b);
        // Resumed tables come first, and two resumed tables are ordered by comparing their stamps
        // as text; neither step looks at the direction.
        if (resumedA != resumedB)
            return resumedA;
        if (resumedA)
            return a.m_resumeStamp.compare(b.m_resumeStamp) < 0;
        // The start cell of a table that was not resumed is the none-value text: equal texts,
        // which compareTexts hands to the names.
        return comparator.compareByName();
    }
    case kTablesTimeToEnd:
        // The smallest remainder comes first whichever direction is asked. A table without a limit
        // counts as 0, so it follows tables past their limit and precedes those with time left.
        return tableRemainingSeconds(a, m_pass->serverNow) < tableRemainingSeconds(b, m_pass->serverNow);
    case kTablesSubType:
    {
        // The key is built once and shared, but both cell texts are formatted anew for each
        // comparison.
        static const CStringUtf8 kSubTypeKey("sub-type");
        return comparator.compareTexts(CTableListCellFormatter(&a, kSubTypeKey, m_skin).text(),
                                       CTableListCellFormatter(&b, kSubTypeKey, m_skin).text());
    }
    case kTablesStyle:
        return comparator.compareTexts(styleLabel(a.m_style), styleLabel(b.m_style));
    default:
        // Unknown columns treat all rows as equal apart from the favourites, so a stable sort
        // keeps their given order.
        return false;
    }
}

}  // namespace Poker::utils
