/*
 * Turns prize and level records into cell texts, sort orders and a highlight colour for the
 * tournament lists. The cell functions come in pairs: one takes a tournament id and reads the
 * record from the model's cache, then hands over to the one that works on a record. Places and
 * levels are counted from 0 in the records and get 1 added when shown. Nothing is kept between
 * calls, so the results follow whatever the cache or the caller's record holds at that moment.
 */
#include "tournaments/lobby/prize_level_rows.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/str_format.h"
#include "config/core/game_parameters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tournaments_cache.h"
#include "gui/skin_ls.h"
#include "protocol/records/amount_math.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_future_prize_distribution.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// As a row's last place this value stands for an open end, not for a place number.
constexpr std::uint32_t kOpenEnd = std::numeric_limits<std::uint32_t>::max();

CStringUtf8 amount(std::int64_t value, std::int32_t moneyType)
{
    return Poker::utils::formatAmountInCurrentCurrency(value, moneyType, true, true, false);
}

CStringUtf8 prizeLevelRowsDecimal(std::int64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

// Tells whether a ticket or token may stand alone in the cell. The ticket and token flags
// themselves are not looked at, and the special prize counts as a further prize here.
bool moneyFree(const Poker::CTournamentPrizeDistribution& row)
{
    return row.m_mainPrizeAmount == 0 && row.m_secondPrizeAmount == 0 && row.m_fiftyFiftyPrizePer100Chips == 0 &&
           !row.m_specialPrize;
}

// Maps a concrete game type to the type its parameters name, which is what the Chinese and blinds
// tests are asked with.
std::int32_t gameFamily(std::int32_t gameType)
{
    return Poker::CGameParameters::forGameType(gameType).gameType();
}

}  // namespace

bool rowCarriesPrize(const Poker::CTournamentPrizeDistribution& row)
{
    return row.m_mainPrizeAmount > 0 || row.m_secondPrizeAmount > 0 || row.m_satteliteTicket || row.m_tokenPrize ||
           row.m_fiftyFiftyPrizePer100Chips != 0 || row.m_specialPrize;
}

std::vector<Poker::CTournamentPrizeDistribution> loadPrizeRows(Poker::cdm::CClientDataModel& model,
                                                               std::uint32_t tournamentId)
{
    std::vector<Poker::CTournamentPrizeDistribution> rows = model.tournaments().getPrizeDistribution(tournamentId);
    // remove_if moves the kept rows forward in their old order, and erase then cuts off the
    // leftover tail.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const Poker::CTournamentPrizeDistribution& row) { return !rowCarriesPrize(row); }),
               rows.end());
    return rows;
}

CStringUtf8 prizePlaceText(const Poker::CTournamentPrizeDistribution& row, const Poker::gui::CSkinLS& texts)
{
    // Widened to 64 bits before the 1 is added, since the largest 32-bit place would otherwise
    // wrap to 0.
    const CStringUtf8 from = prizeLevelRowsDecimal(std::int64_t{row.m_placeFrom} + 1);
    // A single place needs no range: places 0 to 0 give "1", while 0 to 2 go on to "1 - 3".
    if (row.m_placeFrom == row.m_placeTo)
        return from;
    const CStringUtf8 to = row.m_placeTo == kOpenEnd ? texts.getString("dlg.tournament-info.lst-prize.max")
                                                     : prizeLevelRowsDecimal(std::int64_t{row.m_placeTo} + 1);
    return zad::base::strFormat(CStringUtf8("%1 - %2"), from, to);
}

CStringUtf8 prizeCellText(const Poker::CTournamentPrizeDistribution& row, const CStringUtf8& column,
                          Poker::cdm::CClientDataModel& model, std::uint32_t tournamentId,
                          const Poker::gui::CSkinLS& texts)
{
    // The place needs nothing from the tournament, so it is answered before the cache is read; the
    // same holds for unknown columns.
    if (column == "place")
        return prizePlaceText(row, texts);
    if (column != "prize")
        return CStringUtf8();
    return prizeCellText(row, column, model.tournaments().getTournamentInfo(tournamentId), texts);
}

CStringUtf8 prizeCellText(const Poker::CTournamentPrizeDistribution& row, const CStringUtf8& column,
                          const Poker::CTournamentInfoEx& t, const Poker::gui::CSkinLS& texts,
                          const CStringUtf8* specialText)
{
    if (column == "place")
        return prizePlaceText(row, texts);
    if (column != "prize")
        return CStringUtf8();
    // Built ahead of the tests because the token can be the whole cell or one part of it.
    const CStringUtf8 token = texts.getStringWithArg("pokerformatter.token",
                                                     amount(t.m_tokenPrizeAmount, t.m_tokenPrizeMoneyType));
    // Rows whose only prize is a ticket or a token end here, so that no zero main amount is added
    // after it. The ticket is tested first and wins when a row has both.
    if (row.m_satteliteTicket && moneyFree(row))
        return t.m_grantTicketTName;
    if (row.m_tokenPrize && moneyFree(row))
        return token;

    CStringUtf8 text;
    const CStringUtf8 plus(" + ");
    // From here on the main amount is appended in every case, so a ticket or token can end with "
    // + " without leaving the sign dangling. A row with ticket, token and money reads "ticket +
    // token + amount".
    if (row.m_satteliteTicket)
    {
        const CStringUtf8 ticket = !t.m_grantTicketTName.empty()
                                       ? t.m_grantTicketTName
                                       : texts.getStringWithArg("pokerformatter.ticket",
                                                                amount(t.m_ticketPrice, t.m_moneyType));
        text += ticket;
        text += plus;
    }
    if (row.m_tokenPrize)
    {
        text += token;
        text += plus;
    }
    const CStringUtf8 main = amount(row.m_mainPrizeAmount, t.m_moneyType);
    // The percentage is shown only for distribution 'T', and is dropped when a non-zero amount
    // comes with the percentage text "0.0", as the two would contradict each other.
    if (t.m_prizeDistribution == 'T' && !(row.m_mainPrizeAmount != 0 && row.m_mainPrizePercent == "0.0"))
        text += zad::base::strFormat(CStringUtf8("%1 (%2%%)"), main, row.m_mainPrizePercent);
    else
        text += main;
    if (row.m_secondPrizeAmount > 0)
        text += zad::base::strFormat(CStringUtf8(" + %1 (%2%%)"),
                                     amount(row.m_secondPrizeAmount, Poker::utils::secondPrizeMoneyType(t)),
                                     row.m_secondPrizePercent);
    if (row.m_fiftyFiftyPrizePer100Chips > 0)
    {
        text += plus;
        text += texts.getStringWithArg("pokerformatter.fifty-fifty",
                                       amount(row.m_fiftyFiftyPrizePer100Chips, t.m_moneyType));
    }
    if (row.m_specialPrize)
    {
        text += plus;
        // The caller's text replaces the general one only here, behind the other prizes.
        text += specialText != nullptr ? *specialText : texts.getString("pokerformatter.special-prize");
    }
    return text;
}

CStringUtf8 levelCellText(const CTournamentLevelRow& row, const CStringUtf8& column, Poker::cdm::CClientDataModel& model,
                          std::uint32_t tournamentId)
{
    // Only "bets" and "min" use the tournament; the other columns get an empty record, which saves
    // a cache read per cell.
    if (column != "bets" && column != "min")
        return levelCellText(row, column, Poker::CTournamentInfoEx(), false);
    return levelCellText(row, column, model.tournaments().getTournamentInfo(tournamentId), false);
}

CStringUtf8 levelCellText(const CTournamentLevelRow& row, const CStringUtf8& column, const Poker::CTournamentInfoEx& t,
                          bool lowStakeAloneForK)
{
    if (column == "level")
        return prizeLevelRowsDecimal(std::int64_t{row.level} + 1);
    if (column == "ante")
        return amount(row.ante, 'T');
    if (column != "bets" && column != "min")
        return CStringUtf8();
    // Whole minutes: 330 seconds give 330 / 60 = 5, the rest is dropped.
    if (column == "min")
        // The level time is a signed count of seconds on the wire side of the record.
        return prizeLevelRowsDecimal(static_cast<std::int32_t>(t.m_lvlTime) / 60);
    if (Poker::CGameParameters::isChineseGame(gameFamily(t.m_gameType)) || (lowStakeAloneForK && t.m_gameType == 'K'))
        return amount(row.lowStake, 'T');
    // The second stake is twice the first, so 50 shows as 50 and 100. The sum saturates, because a
    // plain signed addition would be undefined when it overflows.
    return zad::base::strFormat(CStringUtf8("%1 / %2"), amount(row.lowStake, 'T'),
                                amount(Poker::saturatingAdd(row.lowStake, row.lowStake), 'T'));
}

bool compareFuturePrizeRows(const Poker::CTournamentFuturePrizeDistribution& a,
                            const Poker::CTournamentFuturePrizeDistribution& b, const CStringUtf8& column,
                            bool ascending)
{
    bool byEntrants = column == "entrants";
    if (column == "prize-places")
    {
        // Differing place counts decide alone; entrants matter only when the counts are equal.
        if (a.m_numPrizePlaces != b.m_numPrizePlaces)
            return ascending ? a.m_numPrizePlaces < b.m_numPrizePlaces : b.m_numPrizePlaces < a.m_numPrizePlaces;
        // Equal places go on by entrants the other way round.
        ascending = !ascending;
        byEntrants = true;
    }
    if (!byEntrants)
        return false;
    // For "prize-places" ascending, two rows with 10 places and playersFrom 50 and 80 arrive here
    // with the direction flipped, so the row from 80 comes first.
    return ascending ? a.m_playersFrom < b.m_playersFrom : b.m_playersFrom < a.m_playersFrom;
}

CLevelRowsSortContext::CLevelRowsSortContext(const CStringUtf8& column, bool ascending, std::int32_t gameType)
    : m_column(Column::Other), m_ascending(ascending)
{
    // "ante" in a game without blinds stays at Other, so the rows then all compare equal.
    if (column == "level")
        m_column = Column::Level;
    else if (column == "bets")
        m_column = Column::Bets;
    else if (column == "ante" && Poker::CGameParameters::isBlindsGame(gameFamily(gameType)))
        m_column = Column::Ante;
}

bool CLevelRowsSortContext::operator()(const CTournamentLevelRow& a, const CTournamentLevelRow& b) const
{
    // Both sides are read into 64 bits, so that the 32-bit level and the 64-bit stakes share one
    // comparison.
    std::int64_t x = 0;
    std::int64_t y = 0;
    switch (m_column)
    {
        case Column::Level:
            x = a.level;
            y = b.level;
            break;
        case Column::Bets:
            x = a.lowStake;
            y = b.lowStake;
            break;
        case Column::Ante:
            x = a.ante;
            y = b.ante;
            break;
        case Column::Other:
            return false;
    }
    // Descending swaps the operands instead of negating the result: a negated "less" would be true
    // for equal values, which breaks the strict weak order std::sort requires.
    return m_ascending ? x < y : y < x;
}

void sortLevelRows(std::vector<CTournamentLevelRow>& rows, const CStringUtf8& column, bool ascending,
                   std::int32_t gameType)
{
    std::sort(rows.begin(), rows.end(), CLevelRowsSortContext(column, ascending, gameType));
}

std::uint32_t levelTextColour(const CTournamentLevelRow& row, Poker::cdm::CClientDataModel& model,
                              std::uint32_t tournamentId, std::uint32_t activatedColour, std::uint32_t defaultColour)
{
    // Tested first, so that without a configured colour no cell costs a cache read.
    if (activatedColour == 0)
        return defaultColour;
    const Poker::CTournamentInfoEx t = model.tournaments().getTournamentInfo(tournamentId);
    if (t.m_state == 'S')
        return row.level == 0 ? activatedColour : defaultColour;
    if (t.m_state == 'R')
    {
        // The running level comes from the state block, not from the tournament record, and is
        // compared with the row's level as it is, without adding 1.
        const std::int32_t current = model.tournaments().getTournamentStateBlock(tournamentId).level;
        return row.level == current ? activatedColour : defaultColour;
    }
    return defaultColour;
}

// The line feed is added to an empty comment too, so the label's text is never empty.
CStringUtf8 tournamentCommentText(const CStringUtf8& comment)
{
    CStringUtf8 text = comment;
    text += "\n";
    return text;
}

CStringUtf8 tournamentCommentToolTip(const CStringUtf8& comment)
{
    // An empty tip rather than an empty paragraph, which would be a non-empty text.
    if (comment.empty())
        return CStringUtf8();
    CStringUtf8 tip("<p>");
    tip.appendXmlEscaped(comment);
    tip += "</p>";
    return tip;
}

// With 9 entries the last place counted is 8. Zero entries are handled apart because 0 - 1 would
// wrap to the largest unsigned number.
std::size_t prizePlacesCount(const std::vector<Poker::CTournamentPrizeDistribution>& rows, std::uint32_t entries)
{
    // Places count from 0: the last one a tournament of n entries pays is n - 1. Before anyone
    // entered, the cache's own bound stands.
    const std::uint32_t limit = entries > 0 ? entries - 1 : Poker::cdm::CTournamentsCache::kMaxPaidPlaces;
    return Poker::cdm::CTournamentsCache::getPaidPlaces(rows, limit).size();
}

}  // namespace Poker::forms
