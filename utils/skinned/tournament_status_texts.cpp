/*
 * Builds the texts that change with the clock and the questions put to the player before an entry
 * is bought or given back. tournamentStatusText takes the server's time once, lets the
 * tournament's state pick a start, late-registration, running or ended text, and falls back to the
 * state's name when no time can be told. The question functions split the price into parts, let a
 * global pattern decide whether parts or sum are shown, and put the result into a question with
 * name, id and count. The shared helpers reach the client data through formatterModel(), and the
 * code copes with a null model.
 */
#include "utils/skinned/tournament_status_texts.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "base/date_time.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "config/mini_config_values.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tournaments_cache.h"
#include "gui/skin_ls.h"
#include "protocol/records/amount_math.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kFlagPrivate = 1u << 1;
constexpr std::uint32_t kStatusTextsFlagLateRegistration = 1u << 9;

// Holds a value at the ends of the 32-bit range where a plain cast would change it: 3000000000
// becomes 2147483647.
std::int32_t clampToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Without a model the offset is 0 and the machine's UTC clock is taken as the server's.
CStringUtf8 serverNow()
{
    const Poker::cdm::CClientDataModel* model = formatterModel();
    // The offset comes from the server's time text; one beyond any date moves the time out of
    // range, which reads as no time at all.
    const std::int64_t offset = model != nullptr ? clampToInt32(model->miniConfig().serverClockOffset()) : 0;
    // The offset is taken off the local clock: with an offset of 5 the server's time is 5 seconds
    // behind ours. It is negated in 64 bits and clamped again, because the lowest 32-bit value has
    // no positive counterpart: it ends as 2147483647.
    return zad::base::addSeconds(zad::base::utcNowAsString(), clampToInt32(-offset));
}

// a minus b in seconds when both are set date-times; false when either is not set or does not
// parse (the texts come from the server and are shown while a list paints).
bool tournamentStatusTextsSecondsBetween(const CStringUtf8& a, const CStringUtf8& b, std::int32_t& seconds)
{
    const CStringUtf8& zero = zad::base::zeroDateTime();
    if (a.empty() || b.empty() || a.compare(zero) == 0 || b.compare(zero) == 0)
        return false;
    // A text that does not parse ends in the catch and reads as a time that is not set; the
    // exception must not leave a paint.
    try
    {
        seconds = zad::base::timeDiff(a, b);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

CStringUtf8 minutePeriod(const Poker::gui::CSkinLS& skin, std::int64_t seconds)
{
    // Integer division cuts to whole minutes before the formatting: 3599 becomes 3540, and 59
    // becomes 0.
    return formatDateTimePeriod(skin, clampToInt32(seconds / 60 * 60), false);
}

// The extended record of the tournament: the argument itself when it is one, else the cache's.
Poker::CTournamentInfoEx statusTextsExtendedRecord(const Poker::CTournamentInfo& tournament)
{
    if (const auto* extended = dynamic_cast<const Poker::CTournamentInfoEx*>(&tournament))
        return *extended;
    if (Poker::cdm::CClientDataModel* model = formatterModel())
        return model->tournaments().getTournamentInfo(tournament.m_id);
    return Poker::CTournamentInfoEx();
}

std::int32_t remainingLateRegistration(std::uint32_t tournamentId)
{
    Poker::cdm::CClientDataModel* model = formatterModel();
    // Zero means that the time is not known here; tournamentStatusText then works it out from the
    // start time.
    if (model == nullptr)
        return 0;
    return Poker::cdm::CTournamentsCache::remainingLateRegistrationSeconds(
        model->tournaments().getPlayerStatus(tournamentId, 0));
}

bool knockoutCountsInClubBuyIn()
{
    const Poker::cdm::CClientDataModel* model = formatterModel();
    // Without a model the knockout is not taken out of the buy-in.
    return model != nullptr && model->miniConfig().get(&CMiniConfigValues::ClubEnableKnockoutAsPartOfBuyIn);
}

bool statusTextsHoldsPlus(const CStringUtf8& text)
{
    return text.findChar('+') != text.end();
}

// The price of a question by its global pattern: the parts apart when the pattern holds a "+",
// else their sum alone.
CStringUtf8 fillPattern(const char* key, const CStringUtf8& first, const CStringUtf8& second,
                        const CStringUtf8* third, const CStringUtf8& sum)
{
    const CStringUtf8 pattern = CStringBundle::getGlobalText(key);
    // The same key serves both layouts, so callers hand over the parts and the sum, and the
    // pattern's own text decides which are used.
    if (!statusTextsHoldsPlus(pattern))
        return zad::base::strFormat(pattern, sum);
    // A null third part marks a price without knockout, whose pattern is filled with two amounts.
    if (third != nullptr)
        return zad::base::strFormat(pattern, first, second, *third);
    return zad::base::strFormat(pattern, first, second);
}

CStringUtf8 question(const char* key, const Poker::CTournamentInfo& tournament, const CStringUtf8& price,
                     std::uint32_t count)
{
    // The order of the arguments is fixed for all the questions: name, id, price, count. The count
    // is passed to the single-entry questions too.
    return CStringBundle::getGlobalTextWithArgs(key, tournamentDisplayName(tournament),
                                                static_cast<unsigned>(tournament.m_id), price,
                                                static_cast<unsigned>(count));
}

}  // namespace

CStringUtf8 tournamentStatusText(const Poker::CTournamentInfo& tournament, const Poker::gui::CSkinLS& skin)
{
    // Read once, so that the branches below measure against the same moment.
    const CStringUtf8 now = serverNow();
    const std::int32_t state = tournament.m_state;
    CStringUtf8 text;
    std::int32_t seconds = 0;

    // A start already reached gives no text here, so a tournament that is late to start shows the
    // name of its state.
    if (tournament.m_tournamentType == 'S' && (state == 'A' || state == 'G') &&
        tournamentStatusTextsSecondsBetween(tournament.m_start, now, seconds) && seconds > 0)
    {
        constexpr const char* kStartDateKey = "dlg.tournament-lobby.start-date";
        // 1830 seconds give "starts-in" with 30 minutes. 7200 seconds give the start date, or
        // "starts-in" again when the skin has no start-date text.
        if (seconds < 3600 || !skin.hasString(kStartDateKey))
            text = skin.getStringWithArg("dlg.tournament-lobby.starts-in", minutePeriod(skin, seconds));
        else
            text = skin.getStringWithArg(kStartDateKey, skin.formatSpecialDateTime(tournament.m_start));
    }

    if (state == 'R' && (tournament.m_flags & kStatusTextsFlagLateRegistration) != 0)
    {
        const Poker::CTournamentInfoEx extended = statusTextsExtendedRecord(tournament);
        // Another id means that no extended record was found. The text then stays empty and the
        // running-since text below can take over.
        if (extended.m_id == tournament.m_id)
        {
            std::int64_t remaining = remainingLateRegistration(tournament.m_id);
            // The player's status is asked first. When it tells nothing, the time left is the
            // limit minus the time since the start: a limit of 3600 and a start 1500 seconds ago
            // leave 2100. If the start is not set either, the text is the one without a time.
            if (remaining <= 0 && tournamentStatusTextsSecondsBetween(now, tournament.m_start, seconds))
                remaining = static_cast<std::int64_t>(extended.m_lateRegistrationTimeLimit) - seconds;
            if (remaining > 0)
                text = skin.getStringWithArg("dlg.tournament-lobby.late-reg-ends-in", minutePeriod(skin, remaining));
            else
                text = skin.getString("pokerformatter.late-registration");
        }
    }

    // The test for an empty text keeps a late-registration text from being replaced.
    if (state == 'R' && text.empty() && tournamentStatusTextsSecondsBetween(now, tournament.m_start, seconds) && seconds > 0)
        text = skin.getStringWithArg("dlg.tournament-lobby.running-since", minutePeriod(skin, seconds));

    if (state == 'D')
    {
        const Poker::CTournamentInfoEx extended = statusTextsExtendedRecord(tournament);
        // The end time is in the extended record alone, so it is used when that record is really
        // this tournament's.
        if (extended.m_id == tournament.m_id && tournamentStatusTextsSecondsBetween(now, extended.m_le, seconds) && seconds > 0)
            text = skin.getStringWithArg("dlg.tournament-lobby.completed-ago", minutePeriod(skin, seconds));
    }

    // Catches whatever no branch could tell: other states, times not set, and differences that are
    // not positive.
    if (text.empty())
        text = ::TournamentState.item(state).text;
    return text;
}

CStringUtf8 askTournamentRegisterText(const Poker::CTournamentInfo& tournament, std::uint32_t count,
                                      const Poker::CGrantTicketInfo& ticket)
{
    using Poker::saturatingAdd;
    using Poker::saturatingSub;
    const std::int32_t moneyType = tournament.m_moneyType;
    const std::int64_t buyIn = tournament.m_buyIn;
    const std::int64_t fee = tournament.m_entryFee;
    const std::int64_t knockout = tournament.m_bntyKnockoutValue;
    const bool useKnockout = tournament.m_bntyUseKnockout != 0;
    // Counts for club tournaments alone. It is a share of the buy-in, not an extra: it is taken
    // out of the net amount here and shown with the fee below.
    const std::int64_t commission = tournament.m_club != 0 ? tournament.m_clubBuyinCommission : 0;
    std::int64_t net = saturatingSub(buyIn, commission);
    // With a buy-in of 1000, a commission of 50 and a knockout of 200 the net is 750 when the
    // knockout is part of the buy-in, else 950.
    if (useKnockout && knockout > 0 && knockoutCountsInClubBuyIn())
        net = saturatingSub(net, knockout);

    CStringUtf8 price;
    // A ticket replaces the money price as a whole, so amounts, fee and knockout are not
    // mentioned.
    if (ticket.m_id != 0)
    {
        constexpr const char* kTicketKey = "dlg.tournament-lobby.buy-in-ticket";
        CStringUtf8 name;
        if (hasString(kTicketKey))
        {
            name = CStringBundle::getGlobalText(kTicketKey);
            name.append(" \"");
            name += ticket.m_name;
            name.append("\"");
        }
        else
        {
            name = ticket.m_name;
        }
        // The pattern of a plain buy-in is used, with the ticket's name in the place of the
        // amount.
        price = CStringBundle::getGlobalTextWithArgs("pokerformatter.ask-tournament-buy-in", name);
    }
    else if (useKnockout && knockout > 0)
    {
        const CStringUtf8 knockoutText = moneyText(knockout, tournament.m_bntyMoneyType);
        // The sum is built from the parts shown. With a fee of 100 and the net of 750 above, the
        // parts are 750, 150 and 200 and the sum is 1100, which is buy-in plus fee. With the net
        // of 950 the sum is 1300.
        price = fillPattern("pokerformatter.ask-tournament-buy-in-entry-fee-knockout", moneyText(net, moneyType),
                            moneyText(saturatingAdd(fee, commission), moneyType), &knockoutText,
                            moneyText(saturatingAdd(saturatingAdd(fee, net), saturatingAdd(commission, knockout)),
                                      tournament.m_bntyMoneyType));
    }
    else if (fee > 0 || commission > 0)
    {
        // The commission is already inside the buy-in, so the sum leaves it out: 1000 with a
        // commission of 50 and a fee of 100 shows 950 and 150, or 1100 as one amount.
        price = fillPattern("pokerformatter.ask-tournament-buy-in-entry-fee", moneyText(net, moneyType),
                            moneyText(saturatingAdd(fee, commission), moneyType), nullptr,
                            moneyText(saturatingAdd(buyIn, fee), moneyType));
    }
    else
    {
        price = CStringBundle::getGlobalTextWithArgs("pokerformatter.ask-tournament-buy-in", moneyText(buyIn, moneyType));
    }

    // A count of 0 is asked as a single entry.
    const bool single = count <= 1;
    const char* key;
    if ((tournament.m_flags & kFlagPrivate) != 0)
        key = single ? "pokerformatter.ask-tournament-register-private"
                     : "pokerformatter.ask-tournament-register-multi-entry-private";
    else
        key = single ? "pokerformatter.ask-tournament-register" : "pokerformatter.ask-tournament-register-multi-entry";
    return question(key, tournament, price, count);
}

CStringUtf8 askTournamentBuyInText(const Poker::CTournamentInfo& tournament, std::uint32_t count)
{
    using Poker::saturatingAdd;
    const std::int32_t moneyType = tournament.m_moneyType;
    const std::int64_t buyIn = tournament.m_buyIn;
    const std::int64_t fee = tournament.m_entryFee;
    const std::int64_t knockout = tournament.m_bntyKnockoutValue;
    CStringUtf8 price;
    // The price is the record's plain one: neither the club commission nor a ticket has a part in
    // it, unlike in the registration question. With knockout off, a value of 200 still picks this
    // pattern, but shows as 0 and is not in the sum.
    if (knockout > 0)
    {
        // The knockout question even while knockout is off, with nothing for it then.
        const std::int64_t counted = tournament.m_bntyUseKnockout != 0 ? knockout : 0;
        const CStringUtf8 knockoutText = moneyText(counted, tournament.m_bntyMoneyType);
        price = fillPattern("pokerformatter.ask-tournament-buy-in-entry-fee-knockout", moneyText(buyIn, moneyType),
                            moneyText(fee, moneyType), &knockoutText,
                            moneyText(saturatingAdd(saturatingAdd(fee, buyIn), counted), tournament.m_bntyMoneyType));
    }
    else if (fee > 0)
    {
        price = fillPattern("pokerformatter.ask-tournament-buy-in-entry-fee", moneyText(buyIn, moneyType),
                            moneyText(fee, moneyType), nullptr, moneyText(saturatingAdd(buyIn, fee), moneyType));
    }
    else
    {
        price = CStringBundle::getGlobalTextWithArgs("pokerformatter.ask-tournament-buy-in", moneyText(buyIn, moneyType));
    }
    const char* key =
        count <= 1 ? "pokerformatter.ask-tournament-unregister" : "pokerformatter.ask-tournament-unregister-multi-entry";
    return question(key, tournament, price, count);
}

CStringUtf8 askTablePasswordText()
{
    return CStringBundle::getGlobalText("pokerformatter.ask-table-password");
}

}  // namespace Poker::utils
