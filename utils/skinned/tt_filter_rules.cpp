/*
 * Holds the row tests that the table and tournament filters have in common. matchTableRules and
 * matchTournamentRules go through the filter's choices one after another and refuse a row at the
 * first one it fails. An empty set of choices places no restriction, and some tests count only
 * while the advanced options are on. The search text comes last and goes through matchSearchText,
 * so a row that has already failed needs no display name.
 */
#include "utils/skinned/tt_filter_rules.h"

#include <array>
#include <cstring>
#include <limits>

#include <QString>

#include "config/currency_cache.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"
#include "utils/skin_text_style.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_texts.h"
#include "utils/tt_filter.h"

namespace Poker::utils
{

namespace
{

using zad::base::CStringUtf8;

// The same bit as kPrivate in tt_filter_tournaments.cpp; the two must stay equal, or the private
// mode and the private kind would disagree about a tournament.
constexpr std::uint32_t kTournamentPrivate = 0x2;

std::uint32_t currencyFlags(Poker::cdm::CClientDataModel* model, std::int32_t moneyType)
{
    return model == nullptr ? 0u : model->currencies().currencyByMoneyType(moneyType).flags();
}

// Mode 0 lets everything through, 1 only private rows, 2 only the others. Any other stored number
// hides every row.
bool passesPrivateMode(std::int32_t mode, bool isPrivate)
{
    switch (mode)
    {
    case 0:
        return true;
    case 1:
        return isPrivate;
    case 2:
        return !isPrivate;
    default:
        return false;
    }
}

QString ttFilterRulesToQString(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

// A money type counts as chosen only when the switch is on and a type is set. Without a model the
// flag words are 0, so with no type set only 'T' passes.
bool isMoneyTypeAccepted(const TTFilter& filter, std::int32_t moneyType)
{
    Poker::cdm::CClientDataModel* model = formatterModel();
    const bool chosen = filter.m_useMoneyType && filter.m_moneyType != TTFilter::kNoMoneyType;
    const std::uint32_t flags = currencyFlags(model, moneyType);
    // A player of the mobile application sees play money only, unless a play-money type is chosen.
    if (model != nullptr && !model->isNonMobileAppPlayer())
    {
        // With nothing chosen, or a real-money type chosen, the choice is dropped and play-money
        // rows alone pass. A chosen type without the real-money flag falls through to the plain
        // comparison below.
        if (!chosen || (currencyFlags(model, filter.m_moneyType) & Poker::CCurrencyInfo::kRealMoney) != 0)
            return (flags & Poker::CCurrencyInfo::kPlayMoney) != 0;
    }
    const bool pass = !chosen || moneyType == filter.m_moneyType;
    // Currencies that are not active are hidden only while the filter holds no money type; 'T' is
    // exempt from that test.
    return pass && (filter.m_moneyType != TTFilter::kNoMoneyType || moneyType == 'T' ||
                    (flags & Poker::CCurrencyInfo::kActive) != 0);
}

bool matchTableRules(const TTFilter& filter, const Poker::CTableInfo& table, const CSkinTextStyle& style)
{
    if (!isMoneyTypeAccepted(filter, table.m_moneyType))
        return false;
    if (!passesPrivateMode(filter.m_privateMode, (table.m_flags & Poker::CTableInfoPermanent::kFlagPrivate) != 0))
        return false;
    if (!filter.m_potTypes.empty() && filter.m_potTypes.count(table.m_potType) == 0)
        return false;
    if (!filter.m_stakeTypes.empty() &&
        filter.m_stakeTypes.count(TTFilter::stakeClassOfSmallBlind(table.m_blinds[0])) == 0)
        return false;
    if (filter.m_useAdvancedOptions)
    {
        if (filter.m_hidePlayMoney && table.m_moneyType == 'P')
            return false;
        if (!filter.isGameTypeAccepted(table.m_gameType))
            return false;
        if (!filter.m_maxPlayers.empty() && filter.m_maxPlayers.count(table.m_seats) == 0)
            return false;
        if (!filter.m_baseTimeouts.empty() && filter.m_baseTimeouts.count(table.m_speed) == 0)
            return false;
    }
    if (filter.m_searchText.empty())
        return true;
    // The id is handed over for tournament tables alone, so a number typed into the search does
    // not find a cash table by its id.
    return matchSearchText(filter.m_searchText, tableName(table), style, table.m_tour != 0 ? table.m_id : 0);
}

// The thresholds are tested from the top, so one lower bound per class is enough: 1999 fails the
// first two tests and gives 3, while 0 and negative sums reach the last line.
std::int32_t buyInClassOfSum(std::int64_t sum)
{
    if (sum >= 10000)
        return 1;
    if (sum >= 2000)
        return 2;
    if (sum >= 500)
        return 3;
    if (sum >= 1)
        return 4;
    return 5;
}

bool isLevelTimeInBand(std::uint32_t levelTime, std::uint32_t chosen)
{
    static constexpr std::array<std::uint32_t, 6> kBands{180, 300, 480, 720, 900, 4294967295u};
    std::uint32_t lower = 0;
    // Finds the first known speed that is not below the chosen one and starts the band at its
    // predecessor. For 480 that is index 2, so the band is 300 to 479; for 180 it is index 0 and
    // the band is 0 to 179.
    for (std::size_t i = 0; i < kBands.size(); ++i)
    {
        if (kBands[i] >= chosen)
        {
            lower = i == 0 ? 0 : kBands[i - 1];
            break;
        }
    }
    return levelTime >= lower && levelTime < chosen;
}

bool matchTournamentRules(const TTFilter& filter, const Poker::CTournamentInfo& tournament,
                          const CSkinTextStyle& style)
{
    if (!isMoneyTypeAccepted(filter, tournament.m_moneyType))
        return false;
    if (!passesPrivateMode(filter.m_privateMode, (tournament.m_flags & kTournamentPrivate) != 0))
        return false;
    // Both amounts are the server's; their sum must not overflow.
    std::int64_t sum = 0;
    // The sum can only overflow when both amounts have the same sign, so the sign of the buy-in
    // tells the direction. Too large becomes the maximum and class 1, too small becomes -1 and
    // class 5.
    if (__builtin_add_overflow(tournament.m_buyIn, tournament.m_entryFee, &sum))
        sum = tournament.m_buyIn < 0 ? -1 : std::numeric_limits<std::int64_t>::max();
    if (!filter.m_stakeTypes.empty() && filter.m_stakeTypes.count(buyInClassOfSum(sum)) == 0)
        return false;
    if (filter.m_useAdvancedOptions)
    {
        if (filter.m_hidePlayMoney && tournament.m_moneyType == 'P')
            return false;
        if (!filter.isGameTypeAccepted(tournament.m_gameType))
            return false;
        if (!filter.m_potTypes.empty() && filter.m_potTypes.count(tournament.m_potType) == 0)
            return false;
        if (!filter.m_maxPlayers.empty() && filter.m_maxPlayers.count(tournament.m_maxPl) == 0)
            return false;
        if (!filter.m_baseTimeouts.empty())
        {
            // The chosen speeds add up: with 300 and 900 chosen, level times of 180 to 299 and of
            // 720 to 899 pass.
            bool inBand = false;
            for (std::uint32_t chosen : filter.m_baseTimeouts)
                inBand = inBand || isLevelTimeInBand(tournament.m_lvlTime, chosen);
            if (!inBand)
                return false;
        }
    }
    else if (filter.m_gameTypes.empty() && !filter.isGameTypeAccepted(tournament.m_gameType))
    {
        // Without the advanced options a chosen game type is not applied, but game types outside
        // the menus stay hidden.
        return false;
    }
    if (filter.m_searchText.empty())
        return true;
    return matchSearchText(filter.m_searchText, tournamentDisplayName(tournament), style, 0);
}

bool matchSearchText(const CStringUtf8& searchText, const CStringUtf8& name, const CSkinTextStyle& style,
                     std::uint32_t tournamentTableId)
{
    if (searchText.empty())
        return true;
    // A part of the number is enough: "234" finds table 12345. The temporary string lives until
    // the whole condition is evaluated, so its c_str() stays valid during strstr.
    if (tournamentTableId != 0 &&
        std::strstr(CStringUtf8::fromUInt32(tournamentTableId).c_str(), searchText.c_str()) != nullptr)
        return true;
    const QString text = ttFilterRulesToQString(searchText);
    if (ttFilterRulesToQString(name).contains(text, Qt::CaseInsensitive))
        return true;
    // A style's label is searched only if the style is valid and has one, so a row can be found by
    // its label even when its name does not contain the text.
    return style.m_valid && !style.m_label.empty() && ttFilterRulesToQString(style.m_label).contains(text, Qt::CaseInsensitive);
}

}  // namespace Poker::utils
