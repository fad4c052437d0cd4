/*
 * Builds the rows of a tournament information table from cached server records and formats their
 * labels and values when asked. refresh() pulls the records through readRecords(), picks one of
 * ten layouts from the tournament's state and type, and lists the rows as pairs of kind numbers.
 * The row accessors then turn a kind into text through labelFor() and valueFor(), reading the
 * records held since the last refresh(), so refresh() has to run before rows can be asked for. The
 * kind numbers are the shared key: appendRows(), valueOrThrow() and the label table must agree on
 * them. Values are not stored with the rows, so countdowns advance between refreshes.
 */
#include "table/gamedata/tournament_info_table_helper.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

#include "base/clock.h"
#include "base/date_time.h"
#include "base/str_format.h"
#include "config/core/game_parameters.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "gui/skin_ls.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_info.h"
#include "utils/skinned/list_cell_rules.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

// Each constant is a single bit tested through hasFlag(), so several can hold at once. A
// tournament with 0x1000 and 0x4000 set (0x5000) has both rebuys and an add-on, and kind 16 has a
// text of its own for that case.
constexpr std::uint32_t kOnBreak = 0x1;
constexpr std::uint32_t kLateRegistration = 0x200;
constexpr std::uint32_t kRebuys = 0x1000;
constexpr std::uint32_t kAddon = 0x4000;
constexpr std::uint32_t kBreaks = 0x80000;
constexpr std::uint32_t kReEntries = 0x200000;

// Used with both signs, which gives a symmetric range of ±2147483647 and keeps INT32_MIN out, a
// value that cannot be negated in 32 bits.
constexpr std::int64_t kIntLimit = std::numeric_limits<std::int32_t>::max();

// The period and date functions are given 32-bit seconds, while the sums here are made in 64 bits.
// Saturating before the cast keeps the sign: 3000000000 becomes 2147483647 instead of wrapping to
// a negative period.
std::int32_t clampSeconds(std::int64_t seconds)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, -kIntLimit, kIntLimit));
}

// a + b without overflow, both clamped to the range a clock or a record can sensibly give.
std::int64_t addClamped(std::int64_t a, std::int64_t b)
{
    // With each operand held to a quarter of the range, the sum stays within half of it. That
    // leaves room for the callers to subtract the current time from the result without overflow.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 4;
    return std::clamp(a, -kLimit, kLimit) + std::clamp(b, -kLimit, kLimit);
}

// Saturating sum for money and chip amounts. Unlike addClamped() it is exact for every sum that
// fits.
std::int64_t addAmounts(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    // Two operands of opposite sign cannot overflow, so when this branch is taken both have the
    // sign of a, and a alone tells which end of the range to return.
    if (__builtin_add_overflow(a, b, &sum))
        return a > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// Plain digits without grouping or currency, for counts and positions. Callers widen or cast their
// fields to a signed type first.
CStringUtf8 decimal(std::int64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

// Chips go through the same formatter as money, with 'T' in the place of the money type.
CStringUtf8 chips(std::int64_t amount)
{
    return formatAmountInCurrentCurrency(amount, 'T', true, true, false);
}

CStringUtf8 money(std::int64_t amount, std::int32_t moneyType)
{
    return formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

// Every occurrence of the letter replaced by the marker.
CStringUtf8 replaceLetter(const CStringUtf8& text, char letter, const char* marker)
{
    // Working byte by byte is fine for UTF-8 as long as the letter is ASCII, because the bytes of
    // a multi-byte character are all 0x80 or above and cannot equal it.
    std::string result;
    for (const char c : std::string(text.c_str(), text.size()))
    {
        if (c == letter)
            result += marker;
        else
            result += c;
    }
    return CStringUtf8(result.c_str());
}

// The two states that have a level block, stacks and a count of players left. Code that needs 'R'
// alone, such as positionValue() and the late registration countdown, tests the state directly.
bool isRunning(std::int32_t state)
{
    return state == 'S' || state == 'R';
}

// maxEntries − 1, never below 0 (a record without entries would otherwise read 4294967295).
CStringUtf8 reEntriesAllowed(std::uint32_t maxEntries)
{
    return decimal(maxEntries > 0 ? static_cast<std::int64_t>(maxEntries) - 1 : 0);
}

}  // namespace

// Reads no records; refresh() does that. rankOrder may be null, in which case positionValue() lets
// the model rank the entries; otherwise it must stay valid as long as values are asked for.
CTournamentInfoTableHelper::CTournamentInfoTableHelper(const Poker::gui::CSkinLS& texts,
                                                       Poker::cdm::CClientDataModel& model,
                                                       std::uint32_t tournamentId,
                                                       const ITournamentRankOrder* rankOrder)
    : m_texts(texts), m_model(model), m_rankOrder(rankOrder), m_tournamentId(tournamentId)
{
}

// Replaces the held records with what the cache has now. The tournament's own record comes first
// because the others depend on its id, state and template fields.
void CTournamentInfoTableHelper::readRecords()
{
    Poker::cdm::CTournamentsCache& cache = m_model.tournaments();
    m_info = cache.getTournamentInfo(m_tournamentId);
    // A record with another id means the cache has no data for this tournament. The remaining
    // records then keep their earlier contents, and rowCount() reports 0 because it makes the same
    // comparison.
    if (m_info.m_id != m_tournamentId)
        return;
    // The final tournament's record is needed for the prize pool (kind 27) of a tournament with a
    // template id. Otherwise it is reset to a default record, so nothing from an earlier read
    // lingers.
    m_finalInfo = m_info.m_mphTemplateTournamentId != 0
                      ? cache.getTournamentInfo(m_info.m_mphFinalTournamentId)
                      : Poker::CTournamentInfoEx();
    // Outside the running states the block is reset, so blinds and break times from an earlier
    // read do not stay behind.
    m_levelBlock = isRunning(m_info.m_state) ? cache.getTournamentStateBlock(m_tournamentId)
                                             : Poker::cdm::CTournamentStateBlock();
    m_entryRecords.clear();
    std::uint32_t count = m_model.getPlayerTournamentNumber(m_tournamentId);
    // A player holds a handful of entries; a count beyond one byte is not a real one.
    count = std::clamp<std::uint32_t>(count, 1, 255);
    // The lower bound of 1 means index 0 is tried even when the model reports no entries. A status
    // is kept if it carries this tournament's id, so m_entryRecords may be empty or shorter than
    // count, and its positions need not equal the entry indexes.
    for (std::uint32_t index = 0; index < count; ++index)
    {
        Poker::cdm::CPlayerTournamentStatus status = cache.getPlayerStatus(m_tournamentId, index);
        if (status.tournamentId == m_tournamentId)
            m_entryRecords.push_back(status);
    }
}

CStringUtf8 CTournamentInfoTableHelper::serverNow() const
{
    return serverNowText();
}

CStringUtf8 CTournamentInfoTableHelper::text(const char* key) const
{
    return m_texts.getString(key);
}

// The translated placeholder for "no value". It differs from an empty string, which valueFor()
// returns after a failure and rowValue() uses for a row without a second value.
CStringUtf8 CTournamentInfoTableHelper::none() const
{
    return text("common-string.none-value");
}

// Joins the time and the day in the order a translated template gives, where the letter t stands
// for the time and d for the day.
CStringUtf8 CTournamentInfoTableHelper::dateTimeText(const CStringUtf8& date) const
{
    CStringUtf8 templ =
        CStringBundle::getGlobalText("dlg.tournament-lobby.info-table-helper.date-time-td-format");
    // The order of the two passes does no harm, since neither marker contains a t or a d. "d, t"
    // becomes "d, %1" and then "%2, %1", which prints the day before the time. Every t and d in
    // the template is replaced, so it cannot hold other words with those letters.
    templ = replaceLetter(replaceLetter(templ, 't', "%1"), 'd', "%2");
    const CStringUtf8 time =
        m_texts.formatTime(date, QString::fromUtf8(text("dlg.tournament-lobby.time-format").c_str()));
    const CStringUtf8 day =
        m_texts.formatDateTime(date, QString::fromUtf8(text("dlg.tournament-lobby.date-format").c_str()));
    return zad::base::strFormat(templ, time, day);
}

// The signed distance from the server's present time to the date, as a period. An unset date gives
// an empty string, checked first so that timeDiff() is not handed one.
CStringUtf8 CTournamentInfoTableHelper::timeToText(const CStringUtf8& date, bool wrap, bool round) const
{
    if (!isDateTimeSet(date))
        return CStringUtf8();
    return periodText(zad::base::timeDiff(date, serverNow()), wrap, round);
}

CStringUtf8 CTournamentInfoTableHelper::periodText(std::int64_t seconds, bool wrap, bool round) const
{
    // Rounds down to whole minutes: 125 becomes 120. Values up to 60 and negative ones pass
    // unchanged, so a period under a minute does not shrink to zero.
    if (round && seconds > 60)
        seconds -= seconds % 60;
    return formatDateTimePeriod(m_texts, clampSeconds(seconds), wrap);
}

// The entry point for values. Date arithmetic and formatting may throw, and catching here, once
// per value, lets one bad field blank its own cell while the rest of the table is still filled.
CStringUtf8 CTournamentInfoTableHelper::valueFor(std::int32_t kind) const
{
    try
    {
        return valueOrThrow(kind);
    }
    catch (const std::exception&)
    {
        // A record the server filled with an odd date or figure shows no value.
        return CStringUtf8();
    }
}

// Words the stakes of one level; kinds 18 and 19 pass the current and the next level. The game and
// the ante type decide which of the three amounts appear, and an ante of 0 or less counts as none.
CStringUtf8 CTournamentInfoTableHelper::levelStakesText(std::int64_t first, std::int64_t second,
                                                        std::int64_t ante) const
{
    const std::int32_t game = m_info.m_gameType;
    // Chinese games have a unit cost instead of a pair of blinds, so second is ignored here and
    // the ante is added when there is one.
    if (Poker::CGameParameters::isChineseGame(game))
    {
        const CStringUtf8 unit =
            zad::base::strFormat(text("common-string.table-stakes-chinese-fmt-ext"), chips(first));
        if (ante <= 0)
            return unit;
        return zad::base::strFormat(text("common-string.tournament.unit-cost-ante-fmt"), unit, chips(ante));
    }
    // Picks the word set before the amounts. It plays no part in the formats for game 'K', or for
    // ante type 'D' with an ante, which return without it.
    const bool stakesWord =
        m_info.m_gameAnteType == 'D' || game == 'K' || game == 'R' || game == 'S' || game == 'T';
    const CStringUtf8 word = CStringBundle::getGlobalText(stakesWord ? "common-string.tournament.stakes"
                                                                     : "common-string.tournament.blinds");
    // Without an ante, game 'K' shows its first amount alone. Ante type 'D' in other games has no
    // such special case and shows both first and second, after the word for stakes.
    if (ante <= 0)
    {
        if (game == 'K')
            return zad::base::strFormat(text("common-string.tournament.stakes-ante-only-no-ante-fmt"),
                                        chips(first));
        return zad::base::strFormat(CStringUtf8("%1 %2"), word,
                                    zad::base::strFormat(text("common-string.tournament.blinds-no-ante-fmt"),
                                                         chips(first), chips(second)));
    }
    // These show first and the ante and leave second out, so a level of 100/200 with an ante of 25
    // is given as 100 and 25.
    if (m_info.m_gameAnteType == 'D' || game == 'K')
        return zad::base::strFormat(text("common-string.tournament.stakes-ante-only-fmt"), chips(first),
                                    chips(ante));
    return zad::base::strFormat(CStringUtf8("%1 %2"), word,
                                zad::base::strFormat(text("common-string.tournament.blinds-fmt"),
                                                     chips(first), chips(second), chips(ante)));
}

// The second cell of the rebuy and add-on rows: a price and the chips it buys, put together by the
// format under key.
CStringUtf8 CTournamentInfoTableHelper::priceRowText(std::int64_t cost, std::int64_t fee, std::int64_t count,
                                                     const CStringUtf8& key) const
{
    const std::int32_t mt = m_info.m_moneyType;
    CStringUtf8 price = money(cost, mt);
    // The fee is folded into the price text when there is one and the translation has a format for
    // it. If the format is absent, the cost stands alone.
    if (fee != 0 && ::hasString("dlg.tournament-lobby.lbl-rebuy-addon-fee-tip-row"))
        price = CStringBundle::getGlobalTextWithArgs(
            CStringUtf8("dlg.tournament-lobby.lbl-rebuy-addon-fee-tip-row"), price, money(fee, mt));
    const CStringUtf8 chipsText = CStringBundle::getGlobalTextWithArgs(
        CStringUtf8("dlg.tournament-lobby.lbl-tourn-money"), chips(count));
    return CStringBundle::getGlobalTextWithArgs(key, price, chipsText);
}

// Gives one of four texts: the time left while entry is still open in play, the period offered, a
// bare period for a scheduled tournament without the flag, or the placeholder. It reads
// m_layoutKind, so the answer follows the layout that refresh() chose last.
CStringUtf8 CTournamentInfoTableHelper::lateRegistrationValue() const
{
    const std::uint32_t limit = m_info.m_lateRegistrationTimeLimit;
    // Whole minutes above one minute, as periodText() does with round set: 3725 seconds are shown
    // as 3720.
    auto roundedPeriod = [this](std::int64_t seconds)
    {
        if (seconds > 60)
            seconds -= seconds % 60;
        return formatDateTimePeriod(m_texts, clampSeconds(seconds), false);
    };
    if (hasFlag(kLateRegistration))
    {
        // Layout 6 covers state 'S' as well as 'R', and the countdown is for 'R'. In 'S' the full
        // period is shown.
        if (m_layoutKind == 6 && m_info.m_state == 'R')
        {
            std::int64_t left = 0;
            if (m_entryRecords.empty())
            {
                // Without an entry of the player's own, the end is worked out from the schedule: a
                // limit of 3600 and a seat time of 300 put it 3900 seconds after the start. The
                // cast comes before the addition so that the sum is made in 64 bits.
                const std::int64_t after = static_cast<std::int64_t>(limit) + m_info.m_seatTime;
                const CStringUtf8 end = zad::base::addSeconds(m_info.m_start, clampSeconds(after));
                left = zad::base::timeDiff(end, utcNowText());
            }
            else
            {
                // With entries, the countdown comes from the last record kept by readRecords(),
                // the one with the highest entry index.
                left = Poker::cdm::CTournamentsCache::remainingLateRegistrationSeconds(m_entryRecords.back());
            }
            if (left < 1)
                return none();
            return zad::base::strFormat(text("dlg.tournament-lobby.lbl-late-registration-finish"),
                                        roundedPeriod(left));
        }
        return zad::base::strFormat(text("dlg.tournament-lobby.lbl-late-registration-availability"),
                                    roundedPeriod(limit));
    }
    // The limit can be set while the flag is not. The period is then shown without the surrounding
    // sentence and without rounding.
    if (m_info.m_tournamentType == 'S' && limit != 0)
        return formatDateTimePeriod(m_texts, clampSeconds(limit), false);
    return none();
}

// The player's place as "position/total". It sorts a local copy of the entries on each call, so
// its cost grows with the size of the field.
CStringUtf8 CTournamentInfoTableHelper::positionValue() const
{
    const std::int32_t state = m_info.m_state;
    if ((state != 'R' && state != 'D') || !m_model.isRegisteredInTournament(m_tournamentId))
        return none();
    std::vector<Poker::CPlayerInTournamentInfo> entries =
        m_model.tournaments().getTournamentPlayers(m_tournamentId);
    if (m_rankOrder != nullptr)
        m_rankOrder->sortByRank(m_info, entries);
    else
        m_model.rankTournamentEntries(m_info, entries);
    const std::uint32_t playerId = m_model.currentPlayerId();
    std::int64_t position = -1;
    // Positions count from 1. If the player's id occurs more than once, the search stops at the
    // first, which is the best ranked of them.
    for (std::size_t index = 0; index < entries.size(); ++index)
    {
        if (entries[index].m_id == playerId)
        {
            position = static_cast<std::int64_t>(index) + 1;
            break;
        }
    }
    // In state 'D' the total is m_plrs[1] less the players kicked, so 120 with 3 kicked gives 117.
    // In state 'R' it is m_plrs[0], the figure that kind 24 shows as players left.
    const std::int64_t total = state == 'D'
                                   ? static_cast<std::int64_t>(m_info.m_plrs[1]) - m_info.m_numPlayersKicked
                                   : static_cast<std::int64_t>(m_info.m_plrs[0]);
    return zad::base::strFormat(CStringUtf8("%1/%2"), decimal(position), decimal(total));
}

// Combines the stack figures of the tournament's tables into the largest, the average and the
// smallest, printed in that order.
CStringUtf8 CTournamentInfoTableHelper::stacksValue() const
{
    if (!isRunning(m_info.m_state))
        return none();
    // Starts above any real stack so that the first table counted replaces it. It cannot reach the
    // text, because a count of 0 returns the placeholder.
    std::int64_t smallest = 9000000000000000000LL;
    std::int64_t largest = 0;
    std::int64_t sum = 0;
    std::int64_t counted = 0;
    for (const std::uint32_t tableId : m_model.tournaments().getTournamentTableIds(m_tournamentId))
    {
        const Poker::CTableInfo table = m_model.tables().getTableInfo(tableId);
        // A table whose record is not in the cache comes back with another id. Skipping it keeps
        // blank figures from pulling the smallest stack and the average down.
        if (table.m_id != tableId)
            continue;
        smallest = std::min(smallest, table.m_cash[0]);
        largest = std::max(largest, table.m_cash[1]);
        // m_cash[2] goes into the average with equal weight for each table: 3000 and 5000 give
        // 4000. The sum saturates instead of overflowing.
        sum = addAmounts(sum, table.m_cash[2]);
        ++counted;
    }
    if (counted == 0)
        return none();
    return zad::base::strFormat(text("dlg.tournament-lobby.lbl-stacks-val"), chips(largest),
                                chips(sum / counted), chips(smallest));
}

// Maps a kind to its text from the held records and may throw, which is why callers go through
// valueFor(). An unknown kind gives an empty string. A new kind needs a case here, an entry in the
// label table and a place in appendRows().
CStringUtf8 CTournamentInfoTableHelper::valueOrThrow(std::int32_t kind) const
{
    const Poker::CTournamentInfoEx& info = m_info;
    const std::int32_t state = info.m_state;
    const std::int32_t mt = info.m_moneyType;
    // Read once so that both parts of a value use the same moment. It is compared with the block's
    // receivedAt, which is in seconds too.
    const std::int64_t now = zad::base::clock::utcNowSeconds();
    switch (kind)
    {
        // Kinds 1 and 2 are the date and the countdown for one event. Any state but 'A' gives the
        // same text for both, so layouts 3 and 4, which serve state 'G', list kind 2 without kind
        // 1.
        case 1:
            return state == 'A' ? dateTimeText(info.m_regDate)
                                : text("dlg.tournament-lobby.lbl-registration-running");
        case 2:
            return state == 'A' ? timeToText(info.m_regDate, false, false)
                                : text("dlg.tournament-lobby.lbl-registration-running");
        case 3:
            return lateRegistrationValue();
        // The start depends on the type: 'G' starts when enough players sit down, 'S' has a date,
        // and the rest are started by hand. The format joining date and countdown is optional, and
        // without it the date stands alone.
        case 4:
            if (info.m_tournamentType == 'G')
                return text("dlg.tournament-lobby.sitandgo-tournament");
            if (info.m_tournamentType == 'S')
            {
                if (::hasString("dlg.tournament-lobby.start-date"))
                    return CStringBundle::getGlobalTextWithArgs(
                        CStringUtf8("dlg.tournament-lobby.start-date"), dateTimeText(info.m_start),
                        timeToText(info.m_start, false, false));
                return dateTimeText(info.m_start);
            }
            return text("dlg.tournament-lobby.manual-start");
        case 5:
            return info.m_tournamentType == 'S' ? timeToText(info.m_start, false, false) : none();
        case 6:
            return zad::base::strFormat(text("dlg.tournament-lobby.sitandgo-tournament-start"),
                                        decimal(info.m_maxPl));
        case 7:
            return dateTimeText(info.m_start);
        case 8:
        case 9:
            return dateTimeText(info.m_le);
        case 10:
            return timeToText(info.m_start, state == 'D', false);
        case 11:
            return timeToText(info.m_le, true, false);
        // The break is what remains of the hour after the playing time: 3300 seconds of play leave
        // 300. A playing time of 0, or of an hour or more, means there is no break to show.
        case 12:
        {
            const std::int64_t playing = m_model.playingSecondsPerHour();
            if (playing != 0 && hasFlag(kBreaks) && 3600 - playing > 0)
                return zad::base::strFormat(text("dlg.tournament-lobby.lbl-break-time-val"),
                                            periodText(3600 - playing, false, false));
            return none();
        }
        // The block's times are relative to its arrival, so receivedAt is added before the present
        // time is taken away. Received at 1000 with a resumeTime of 300, at 1100 there are 200
        // seconds left. A moment already past shows as 0, not as a negative period.
        case 13:
            if (hasFlag(kOnBreak))
                return zad::base::strFormat(
                    text("dlg.tournament-lobby.lbl-is-on-break"),
                    periodText(std::max<std::int64_t>(
                                   0, addClamped(m_levelBlock.receivedAt, m_levelBlock.resumeTime) - now),
                               false, false));
            if (m_levelBlock.breakTime < 1)
                return none();
            return periodText(
                std::max<std::int64_t>(0, addClamped(m_levelBlock.receivedAt, m_levelBlock.breakTime) - now),
                true, false);
        case 14:
            return decimal(static_cast<std::int32_t>(info.m_minPlrs));
        case 15:
            return decimal(static_cast<std::int32_t>(info.m_maxPl));
        case 16:
            if (hasFlag(kRebuys) && hasFlag(kAddon))
                return text("dlg.tournament-lobby.lbl-rebuy-addon-allowed");
            if (hasFlag(kRebuys))
                return text("dlg.tournament-lobby.lbl-rebuy-allowed");
            return text("dlg.tournament-lobby.lbl-rebuy-addon-disallowed");
        // The starting chips with the full price, buy-in and fee together. A knockout bounty is
        // appended as its own amount because it may be in a different money type.
        case 17:
        {
            CStringUtf8 value =
                zad::base::strFormat(text("dlg.tournament-lobby.lbl-tourn-money"), chips(info.m_startFunds),
                                     money(addAmounts(info.m_buyIn, info.m_entryFee), mt));
            if (info.m_bntyUseKnockout != 0)
                value += zad::base::strFormat(CStringUtf8(" + %1"),
                                              money(info.m_bntyKnockoutValue, info.m_bntyMoneyType));
            return value;
        }
        case 18:
            return levelStakesText(m_levelBlock.currentBlind, m_levelBlock.currentBigBlind,
                                   m_levelBlock.currentAnte);
        case 19:
        {
            const CStringUtf8 stakes =
                levelStakesText(m_levelBlock.nextBlind, m_levelBlock.nextBigBlind, m_levelBlock.nextAnte);
            if (m_levelBlock.levelTime < 1)
                return stakes;
            std::int64_t left = m_levelBlock.levelTime;
            // On a break the level clock stands still, so the time is shown as it was received. In
            // play it is counted down from receivedAt: 600 seconds received 45 seconds ago give
            // 555.
            if (!hasFlag(kOnBreak))
                left = std::max<std::int64_t>(0, addClamped(left, m_levelBlock.receivedAt) - now);
            return zad::base::strFormat(text("dlg.tournament-lobby.lbl-next-level-info-val"),
                                        periodText(left, false, false), stakes);
        }
        case 20:
            return positionValue();
        // The full text, with the table count and the players left, needs a running state and at
        // least one known table. Before the tables are known it falls back to the entrants alone.
        case 21:
        {
            const std::vector<std::uint32_t> tables =
                m_model.tournaments().getTournamentTableIds(m_tournamentId);
            if (isRunning(state) && !tables.empty())
                return zad::base::strFormat(
                    text("dlg.tournament-lobby.lbl-entrants-val-full"), decimal(info.m_plrs[1]),
                    decimal(static_cast<std::int64_t>(tables.size())), decimal(info.m_plrs[0]));
            return zad::base::strFormat(text("dlg.tournament-lobby.lbl-entrants-val"),
                                        decimal(info.m_plrs[1]));
        }
        case 22:
            return stacksValue();
        case 23:
            return state == 'A' ? none() : decimal(info.m_plrs[1]);
        case 24:
            return isRunning(state) ? decimal(info.m_plrs[0]) : none();
        case 25:
            return decimal(info.m_tblSize);
        case 26:
            return tournamentSpeedText(info);
        // For a tournament with a template id the prize belongs to the final, so the record
        // fetched by readRecords() is used in place of the tournament's own.
        case 27:
        {
            const CStringUtf8 prize =
                spinAndGoPrizeText(info.m_mphTemplateTournamentId != 0 ? m_finalInfo : info);
            return prize.empty() ? none() : prize;
        }
        case 28:
            if (info.m_entryMethod == 'B')
                return text("dlg.tournament-lobby.lbl-entry-method.money-and-tickets");
            if (info.m_entryMethod == 'M')
                return text("dlg.tournament-lobby.lbl-entry-method.money-only");
            if (info.m_entryMethod == 'T')
                return text("dlg.tournament-lobby.lbl-entry-method.tickets-only");
            return none();
        case 29:
            return periodText(info.m_lvlTime, false, true);
        // Having no rebuys and having no limit on them are different answers: without the flag the
        // placeholder is shown, while an allowed number of 0 selects a text instead of a digit.
        case 30:
            if (!hasFlag(kRebuys))
                return none();
            return info.m_numRebuyAllowed != 0 ? decimal(static_cast<std::int32_t>(info.m_numRebuyAllowed))
                                               : text("dlg.tournament-lobby.lbl-rebuy-number-value");
        case 31:
            return hasFlag(kRebuys)
                       ? rebuyTipRow(info, "dlg.tournament-lobby.lbl-rebuy-price-value", m_texts, 1)
                       : none();
        case 32:
            return hasFlag(kRebuys) ? periodText(info.m_rebuyTimeLimit, false, false) : none();
        case 33:
            return hasFlag(kRebuys) ? decimal(static_cast<std::int32_t>(info.m_numberOfRebuyMade)) : none();
        case 34:
            if (hasFlag(kAddon))
                return zad::base::strFormat(text("dlg.tournament-lobby.lbl-addon-available.yes"),
                                            chips(info.m_addonChipsAmount),
                                            money(addAmounts(info.m_addonChipsCost, info.m_addonFee), mt));
            return text("dlg.tournament-lobby.lbl-addon-available.no");
        case 35:
            return hasFlag(kAddon) ? addonTipRow(info, "dlg.tournament-lobby.lbl-addon-price-value", m_texts)
                                   : none();
        case 36:
            if (!hasFlag(kAddon))
                return none();
            // Takes the first entry whose rebuy period has time left. On a break the stored figure
            // is shown as it is, otherwise the cache works out what remains now.
            for (const Poker::cdm::CPlayerTournamentStatus& entry : m_entryRecords)
            {
                if (entry.secondsToRebuyPeriodEnd > 0)
                {
                    const std::int64_t left =
                        hasFlag(kOnBreak) ? entry.secondsToRebuyPeriodEnd
                                          : Poker::cdm::CTournamentsCache::remainingRebuySeconds(entry);
                    return periodText(left, false, false);
                }
            }
            return none();
        case 37:
            return hasFlag(kAddon) ? decimal(static_cast<std::int32_t>(info.m_numberOfAddonMade)) : none();
        case 38:
            if (info.m_playingTimeLimit != 0)
            {
                if (m_texts.hasString("dlg.tournament-lobby.lbl-timed-tourney.yes"))
                    return zad::base::strFormat(
                        text("dlg.tournament-lobby.lbl-timed-tourney.yes"),
                        formatDateTimePeriod(m_texts, clampSeconds(info.m_playingTimeLimit), false));
                return periodText(info.m_playingTimeLimit, false, false);
            }
            return m_texts.hasString("dlg.tournament-lobby.lbl-timed-tourney.no")
                       ? text("dlg.tournament-lobby.lbl-timed-tourney.no")
                       : CStringUtf8("-");
        // The end of a timed tournament is the start plus seating time plus playing limit: 300 and
        // 7200 put it 7500 seconds after the start. An unset start is ruled out first because
        // addSeconds() needs a real date.
        case 39:
            if (info.m_playingTimeLimit != 0 && isDateTimeSet(info.m_start))
            {
                const std::int64_t after =
                    static_cast<std::int64_t>(info.m_seatTime) + info.m_playingTimeLimit;
                return timeToText(zad::base::addSeconds(info.m_start, clampSeconds(after)), false, false);
            }
            return none();
        case 40:
            return zad::base::strFormat(text("dlg.tournament-lobby.lbl-bounty-pool-value"),
                                        money(info.m_bntyKnockoutValue, info.m_bntyMoneyType));
        case 41:
            return zad::base::strFormat(text("dlg.tournament-lobby.lbl-progressive-knockout-value"),
                                        money(info.m_bntyKnockoutValue, info.m_bntyMoneyType));
        case 42:
            if (hasFlag(kRebuys))
                return priceRowText(info.m_rebuyChipsCost, info.m_rebuyFee, info.m_rebuyChipsAmount,
                                    "dlg.tournament-lobby.lbl-rebuy-row-formatter");
            return text("dlg.tournament-lobby.lbl-rebuy-addon-disallowed");
        case 43:
            return hasFlag(kRebuys) ? text("dlg.tournament-lobby.allowed") : none();
        // Shown as the second value beside kind 45, so a missing price leaves the cell empty
        // instead of repeating a placeholder there.
        case 44:
            if (hasFlag(kRebuys) && hasFlag(kAddon))
                return priceRowText(info.m_addonChipsCost, info.m_addonFee, info.m_addonChipsAmount,
                                    "dlg.tournament-lobby.lbl-addon-row-formatter");
            return CStringUtf8();
        case 45:
            if (hasFlag(kAddon))
                return text("dlg.tournament-lobby.allowed");
            return m_texts.hasString("dlg.tournament-lobby.lbl-addon-available.no")
                       ? text("dlg.tournament-lobby.lbl-addon-available.no")
                       : none();
        // m_maxEntries includes the first entry, so 3 entries allow 2 re-entries.
        case 46:
            return hasFlag(kReEntries)
                       ? zad::base::strFormat(text("dlg.tournament-lobby.lbl-max-re-entries-value"),
                                              reEntriesAllowed(info.m_maxEntries))
                       : none();
        case 47:
            if (!hasFlag(kReEntries))
                return none();
            return zad::base::strFormat(text("dlg.tournament-lobby.lbl-re-entry-info-value"),
                                        money(addAmounts(info.m_reEntryBuyIn, info.m_reEntryEntryFee), mt),
                                        chips(info.m_startFunds), reEntriesAllowed(info.m_maxEntries));
        case 48:
            return hasFlag(kReEntries) ? decimal(static_cast<std::int32_t>(info.m_plrs[2])) : none();
        default:
            return CStringUtf8();
    }
}

}  // namespace Poker::utils

namespace Poker::utils
{

// Call it whenever the records may have changed or time has passed. Time alone can change the
// layout, as when a scheduled start comes within six hours, so the layout is worked out each time
// even if the record is the same.
void CTournamentInfoTableHelper::refresh()
{
    const Poker::CTournamentInfoEx previous = m_info;
    readRecords();
    // Without a matching record the old rows stay in m_rows, but rowCount() hides them until a
    // later refresh() finds the record.
    if (m_info.m_id != m_tournamentId)
        return;
    const std::int32_t layout = chooseLayoutKind();
    // The rows are left alone when neither the layout nor the record changed. The level block and
    // the entries are not compared: they affect values, which are read afresh on each request, and
    // not the list of rows.
    if (layout == m_layoutKind && m_info == previous)
        return;
    m_layoutKind = layout;
    m_rows.clear();
    appendRows(layout);
}

// The result is a layout number for appendRows(). An unknown state gives 0, which has no rows.
std::int32_t CTournamentInfoTableHelper::chooseLayoutKind() const
{
    const std::int32_t type = m_info.m_tournamentType;
    switch (m_info.m_state)
    {
        case 'A':
            if (type == 'G')
                return 5;
            // A scheduled start at most 21600 seconds (six hours) away selects layout 2, which
            // leads with the countdowns and puts the dates second; layout 1 does the reverse. At
            // 21601 seconds it is still layout 1.
            if (type == 'S')
            {
                std::int64_t seconds = 0;
                // A start the server wrote in no readable form counts as far away.
                if (secondsBetween(m_info.m_start, serverNow(), seconds) && seconds <= 21600)
                    return 2;
            }
            return 1;
        case 'G':
            if (type == 'G')
                return 5;
            // Layout 4 differs from 3 in putting the late registration value beside the
            // registration row, which is of use when there is a limit to show.
            return type == 'S' && m_info.m_lateRegistrationTimeLimit != 0 ? 4 : 3;
        case 'S':
        case 'R':
            // All three conditions are needed for layout 6, which is layout 7 with a late
            // registration row on top. Without them that row would have no countdown to show.
            if (type == 'S' && hasFlag(kLateRegistration) && m_info.m_lateRegistrationTimeLimit != 0)
                return 6;
            return 7;
        case 'D':
            return 8;
        case 'C':
            return 9;
        case 'U':
            return 10;
        default:
            return 0;
    }
}

void CTournamentInfoTableHelper::appendRebuyAndAddonRows()
{
    // The two detailed rows are used as a set: if any of the four texts is missing from the
    // translation, the single summary row, kind 16, replaces them both.
    if (m_texts.hasString("dlg.tournament-lobby.lbl-rebuy") &&
        m_texts.hasString("dlg.tournament-lobby.lbl-rebuy-row-formatter") &&
        m_texts.hasString("dlg.tournament-lobby.lbl-addon") &&
        m_texts.hasString("dlg.tournament-lobby.lbl-addon-row-formatter"))
    {
        m_rows.push_back({43, 42});
        m_rows.push_back({45, 44});
    }
    else
    {
        m_rows.push_back({16, 0});
    }
    // The rows below are optional and depend on their texts as well. The re-entry row does not
    // test the flag, so a tournament without re-entries shows the placeholder in it.
    if (hasFlag(kAddon) && m_texts.hasString("dlg.tournament-lobby.lbl-addon-available-in"))
        m_rows.push_back({36, 0});
    if (m_texts.hasString("dlg.tournament-lobby.lbl-max-re-entries-value"))
        m_rows.push_back({46, 0});
}

// The two bounty rows are tested separately, so a tournament may show both, one or neither.
void CTournamentInfoTableHelper::appendBountyRows()
{
    if (m_info.m_bntyUseKnockout != 0 && m_texts.hasString("dlg.tournament-lobby.lbl-bounty-pool"))
        m_rows.push_back({40, 0});
    if (m_info.m_bntyUseProgressiveKnockout != 0 &&
        m_texts.hasString("dlg.tournament-lobby.lbl-progressive-knockout"))
        m_rows.push_back({41, 0});
}

// withEnd adds the time at which play ends, which the running layouts ask for. The bounty rows
// follow in either case, so callers must not add them again.
void CTournamentInfoTableHelper::appendTimedRows(bool withEnd)
{
    if (m_info.m_playingTimeLimit != 0 && m_texts.hasString("dlg.tournament-lobby.lbl-timed-tourney"))
        m_rows.push_back({38, 0});
    if (withEnd && m_info.m_playingTimeLimit != 0 &&
        m_texts.hasString("dlg.tournament-lobby.lbl-timed-tourney-ends"))
        m_rows.push_back({39, 0});
    appendBountyRows();
}

// Appends to m_rows without clearing it; refresh() does that first. Each pair holds the main kind,
// which also selects the label, and the kind of the second value, where 0 stands for none. The
// order of the calls is the order on screen.
void CTournamentInfoTableHelper::appendRows(std::int32_t layout)
{
    switch (layout)
    {
        case 1:
        case 2:
        case 3:
        case 4:
            // The four layouts before play differ in their first two rows alone and share the
            // rest.
            if (layout == 1)
                m_rows.insert(m_rows.end(), {{1, 2}, {4, 5}});
            else if (layout == 2)
                m_rows.insert(m_rows.end(), {{2, 1}, {5, 4}});
            else if (layout == 3)
                m_rows.insert(m_rows.end(), {{2, 0}, {5, 4}});
            else
                m_rows.insert(m_rows.end(), {{2, 3}, {5, 4}});
            m_rows.insert(m_rows.end(), {{12, 0}, {14, 0}});
            appendRebuyAndAddonRows();
            m_rows.push_back({17, 0});
            appendTimedRows(false);
            break;
        case 5:
            m_rows.push_back({6, 0});
            m_rows.push_back({12, 0});
            appendRebuyAndAddonRows();
            m_rows.push_back({17, 0});
            appendTimedRows(false);
            break;
        case 6:
        case 7:
            if (layout == 6)
                m_rows.push_back({3, 0});
            for (const std::int32_t kind : {10, 13, 18, 19, 20, 21, 22}) m_rows.push_back({kind, 0});
            appendRebuyAndAddonRows();
            appendTimedRows(true);
            break;
        case 8:
            m_rows.insert(m_rows.end(), {{7, 10}, {20, 0}, {21, 0}, {8, 11}});
            appendBountyRows();
            break;
        case 9:
        case 10:
            m_rows.push_back({9, 11});
            // Type 'G' starts on a full table, as kind 6 words it with the maximum, so the row for
            // the minimum is left out.
            if (m_info.m_tournamentType != 'G')
                m_rows.push_back({14, 0});
            m_rows.push_back({15, 0});
            appendBountyRows();
            break;
        default:
            break;
    }
}

// The id is checked again because rows from an earlier refresh() may still be held when the record
// is gone.
int CTournamentInfoTableHelper::rowCount() const
{
    return m_info.m_id == m_tournamentId ? static_cast<int>(m_rows.size()) : 0;
}

// Finds a kind in either place of a row, so a search for 5 finds the row {4, 5}. The first match
// wins, and -1 means that the current layout does not show the kind.
int CTournamentInfoTableHelper::rowIndexOf(std::int32_t kind) const
{
    for (std::size_t index = 0; index < m_rows.size(); ++index)
    {
        if (m_rows[index].main == kind || m_rows[index].second == kind)
            return static_cast<int>(index);
    }
    return -1;
}

// A negative index is a caller's error and throws, while one past the end gives null, which the
// accessors turn into 0 or empty texts. The pointer is into m_rows and holds until the next
// rebuild.
const CTournamentInfoTableHelper::Row* CTournamentInfoTableHelper::rowAt(int index) const
{
    if (index < 0)
        throw std::out_of_range("tournament information row");
    return static_cast<std::size_t>(index) < m_rows.size() ? &m_rows[static_cast<std::size_t>(index)]
                                                           : nullptr;
}

std::int32_t CTournamentInfoTableHelper::rowType(int index) const
{
    const Row* row = rowAt(index);
    return row != nullptr ? row->main : 0;
}

CTournamentInfoTableHelper::TextPair CTournamentInfoTableHelper::rowLabel(int index) const
{
    const Row* row = rowAt(index);
    return row != nullptr ? labelFor(row->main) : TextPair();
}

// The second value is asked for when its kind is not 0. Each goes through valueFor() on its own,
// so a failure in one leaves the other intact.
CTournamentInfoTableHelper::TextPair CTournamentInfoTableHelper::rowValue(int index) const
{
    const Row* row = rowAt(index);
    if (row == nullptr)
        return TextPair();
    return {valueFor(row->main), row->second != 0 ? valueFor(row->second) : CStringUtf8()};
}

// Gives the label and, for some prize pools, a note beside it. Most names come straight from the
// table; kinds 3, 4 and 6 depend on the type or on which texts the translation has.
CTournamentInfoTableHelper::TextPair CTournamentInfoTableHelper::labelFor(std::int32_t kind) const
{
    // Indexed by kind, so the order matters. The empty entries at 3, 4 and 6 are placeholders that
    // the branches below replace, and entry 0 is unused.
    static const char* const kLabels[] = {
        "",
        "lbl-registration-at",
        "lbl-registration-at",
        "",
        "",
        "lbl-tournament-start",
        "",
        "lbl-tournament-started-at",
        "lbl-finished-at",
        "lbl-cancelled-at",
        "lbl-running-time",
        "lbl-finished-at",
        "lbl-break-time",
        "lbl-next-break",
        "lbl-min-players",
        "lbl-max-players",
        "lbl-rebuy-addon",
        "lbl-starting-stack",
        "lbl-level-info",
        "lbl-next-level-info",
        "lbl-player-position-info",
        "lbl-entrants",
        "lbl-stacks",
        "lbl-registered-players",
        "lbl-players-left",
        "lbl-table-size",
        "lbl-table-speed",
        "lbl-prize-pool",
        "lbl-entry-method",
        "lbl-level-time",
        "lbl-rebuy-number",
        "lbl-rebuy-price",
        "lbl-rebuy-period",
        "lbl-rebuy-made",
        "lbl-addon-available",
        "lbl-addon-price",
        "lbl-addon-available-in",
        "lbl-addon-made",
        "lbl-timed-tourney",
        "lbl-timed-tourney-ends",
        "lbl-bounty-pool",
        "lbl-progressive-knockout",
        "lbl-rebuy",
        "lbl-rebuy",
        "lbl-addon",
        "lbl-addon",
        "lbl-max-re-entries",
        "lbl-re-entry-info",
        "lbl-reentry-made",
    };
    // Catches an added or dropped entry at compile time. Two entries swapped would still pass, so
    // the order has to be checked by hand.
    static_assert(sizeof(kLabels) / sizeof(kLabels[0]) == 49, "one label per kind");
    if (kind < 1 || kind > 48)
        return TextPair();
    auto key = [](const char* name) { return CStringUtf8("dlg.tournament-lobby.") + CStringUtf8(name); };
    auto held = [this](const CStringUtf8& name) { return m_texts.hasString(name); };
    const std::int32_t type = m_info.m_tournamentType;
    CStringUtf8 name = key(kLabels[kind]);
    // The translation may lack the newer, more specific keys, so each choice tests for its text
    // and falls back to a general label.
    if (kind == 3)
    {
        name = held(key("lbl-late-registration")) ? key("lbl-late-registration") : key("lbl-registration-at");
    }
    else if (kind == 4 || kind == 6)
    {
        // Kind 4 tries the label for its own type first. A type 'G' tournament without that text
        // then shares the start condition label with kind 6, and whatever is left gets the plain
        // start label.
        if (kind == 4 && type == 'S' && held(key("lbl-tournament-start-at")))
            name = key("lbl-tournament-start-at");
        else if (kind == 4 && type == 'G' && held(key("lbl-tournament-start-at-sng")))
            name = key("lbl-tournament-start-at-sng");
        else if (type == 'G' && held(key("lbl-tournament-sng-start-condition")))
            name = key("lbl-tournament-sng-start-condition");
        else
            name = key("lbl-tournament-start");
    }
    // Levels are counted from 0 in the block and from 1 on screen, so level 0 is shown as 1.
    if (kind == 18)
        return {zad::base::strFormat(m_texts.getString(name),
                                     decimal(static_cast<std::int64_t>(m_levelBlock.level) + 1)),
                CStringUtf8()};
    CStringUtf8 note;
    // The note goes with the same template test that makes kind 27 take its prize from the final
    // tournament.
    if (kind == 27 && m_info.m_mphTemplateTournamentId != 0)
        note = m_texts.getString(key("multiflight-prize-pool-note"));
    return {m_texts.getString(name), note};
}

}  // namespace Poker::utils
