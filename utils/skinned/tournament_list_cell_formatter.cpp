/*
 * Turns one tournament record and a column key into the text of one list cell.
 * CTournamentListCellFormatter::text() matches the key and hands the row to the helper of that
 * column, which reads the record's letters, flags and amounts and looks for skin texts from the
 * most specific key to the most general. The buy-in column has the longest such chain and ends in
 * a plain sum. The two prize columns go through public functions that prefer an extended record to
 * the plain row. Nothing is kept between calls, so a changed record or skin shows at the next
 * call.
 */
#include "utils/skinned/tournament_list_cell_formatter.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "app/ui_idiom.h"
#include "base/str_format.h"
#include "config/core/value_text_converters.h"
#include "gui/skin_ls.h"
#include "protocol/records/amount_math.h"
#include "protocol/records/tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "utils/skinned/list_cell_rules.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;
using Poker::CTournamentInfo;
using Poker::CTournamentInfoEx;

namespace
{

constexpr const char* kTournamentListCellFormatterNoneValue = "common-string.none-value";
constexpr const char* kTicketKey = "dlg.tournament-lobby.buy-in-ticket";
// A bit of m_flags. It counts together with m_state: the state text reads it in state 'R', the
// start text in 'S' and 'R'.
constexpr std::uint32_t kListCellFormatterFlagLateRegistration = 1u << 9;

CStringUtf8 tournamentListCellFormatterJoined(const char* prefix, const CStringUtf8& key)
{
    CStringUtf8 text(prefix);
    text += key;
    return text;
}

CStringUtf8 tournamentListCellFormatterDecimal(std::uint32_t value)
{
    CStringUtf8 text;
    text << value;
    return text;
}

bool contains(const CStringUtf8& text, const char* part)
{
    return text.find(part) != text.end();
}

// The knockout value as the buy-in counts it: only while knockout is used.
std::int64_t usedKnockoutValue(const CTournamentInfo& tournament)
{
    return tournament.m_bntyUseKnockout != 0 ? tournament.m_bntyKnockoutValue : 0;
}

// A row that is itself extended wins over the map, so the map may be null or lack the id. The
// pointer returned points into the row or into the map and is valid just as long as they are; null
// means that the plain record is all there is.
const CTournamentInfoEx* listCellFormatterExtendedRecord(const CTournamentInfo& tournament, const TournamentInfoExMap* extended)
{
    if (const auto* self = dynamic_cast<const CTournamentInfoEx*>(&tournament))
        return self;
    if (extended == nullptr)
        return nullptr;
    const auto at = extended->find(tournament.m_id);
    return at != extended->end() ? &at->second : nullptr;
}

// The first character of the text, upper-cased when it is an ASCII letter.
CStringUtf8 initial(const CStringUtf8& text)
{
    CStringUtf8 first = text.left(1);
    // The size test comes first, so the byte of an empty text is not judged as a letter.
    if (first.size() == 1 && first.c_str()[0] >= 'a' && first.c_str()[0] <= 'z')
        return first.toUpper();
    return first;
}

CStringUtf8 gameTypeText(const CTournamentInfo& tournament, const Poker::gui::CSkinLS& skin)
{
    // A mixed game shows the name in its record; without one it goes on to the texts of its letter
    // like other games.
    if (tournament.m_gameType == '#' && !tournament.m_mixedGameTypeName.empty())
        return tournament.m_mixedGameTypeName;
    const CValueTextConverterItem game = ::GameType.item(tournament.m_gameType);
    if (!gameTypeHasPotKind(tournament.m_gameType))
    {
        const CStringUtf8 key = tournamentListCellFormatterJoined("common-string.tournament-game.", game.key);
        return skin.stringOr(key, game.text);
    }
    const CValueTextConverterItem pot = ::PotType.item(tournament.m_potType);
    // The skin may name the pair of game and pot as a whole: the key is the prefix, the game's
    // converter key, a dot and the pot's converter key. The text is put together from the two
    // names below when the skin has no such entry.
    CStringUtf8 key = tournamentListCellFormatterJoined("common-string.tournament-game-pot.", game.key);
    key.append(".");
    key += pot.key;
    CStringUtf8 text;
    if (skin.findString(key, text))
        return text;
    // With the game text "omaha" and the pot text "Limit" a phone shows "O, Limit", a tablet
    // "omaha, Limit" and other devices "omaha Limit".
    if (Poker::cc::isPhoneIdiom())
    {
        text = initial(game.text);
        text.append(", ");
    }
    else
    {
        text = game.text;
        text.append(Poker::cc::isTabletIdiom() ? ", " : " ");
    }
    text += pot.text;
    return text;
}

CStringUtf8 playersText(const CTournamentInfo& tournament, const Poker::gui::CSkinLS& skin)
{
    constexpr const char* kPlayersKey = "common-string.table-players-fmt";
    const std::uint32_t registered = tournament.m_plrs[1];
    // Tested before the state, so a rummy table shows its count against m_maxPl even in the states
    // 'C' and 'D'.
    if (isRummyGameType(tournament.m_gameType))
        return skin.format2(kPlayersKey, registered, tournament.m_maxPl);
    if (tournament.m_state == 'C' || tournament.m_state == 'D')
        return tournamentListCellFormatterDecimal(registered);
    // While running, the first counter is set against the second: counters of 12 and 90 fill the
    // format with 12 and 90. In 'C' and 'D' the 90 stands alone.
    if (tournament.m_state == 'R')
        return skin.format2(kPlayersKey, tournament.m_plrs[0], registered);
    if (tournament.m_tournamentType == 'G')
        return skin.format2(kPlayersKey, registered, tournament.m_maxPl);
    return tournamentListCellFormatterDecimal(registered);
}

CStringUtf8 buyInCellText(const CTournamentInfo& tournament, const Poker::gui::CSkinLS& skin)
{
    CStringUtf8 text;
    // A ticket tournament whose skin has no ticket text is not done here: it goes on to the money
    // forms below.
    if (tournament.m_entryMethod == 'T' && skin.findString(kTicketKey, text))
        return text;
    const std::int64_t knockout = usedKnockoutValue(tournament);
    // The knockout value counts as a price: with buy-in 0, fee 0 and a used knockout of 200 the
    // cell is not a freeroll. A skin without the freeroll text falls through as well and shows an
    // amount.
    if (tournament.m_buyIn == 0 && tournament.m_entryFee == 0 && knockout == 0 &&
        skin.findString("common-string.freeroll-for-tournament-lobby", text))
        return text;
    // The key is tested first because tournamentBuyInPartsText reads its text without asking
    // whether it exists. A false result, from a missing fee and knockout or a form without "+",
    // moves on to the next form.
    if (skin.hasString("dlg.main-lobby.tournaments-list.buy-in-entry-fee") &&
        tournamentBuyInPartsText(tournament, skin, "dlg.main-lobby.tournaments-list.buy-in-entry-fee", text))
        return text;
    // A skin with the ticket text has the lobby's set of buy-in texts, so buyInText decides here
    // and the forms below are not tried.
    if (skin.hasString(kTicketKey))
        return buyInText(tournament, skin, "dlg.tournament-lobby.");
    if (tournamentBuyInPartsText(tournament, skin, "dlg.tournament-lobby.info-tourn-buy-in-entry-fee", text))
        return text;
    // The last form is one amount in the tournament's money type: 1000 + 100 with a knockout of
    // 500 shows 1600. The sums stop at the limit of the type instead of wrapping.
    return moneyText(Poker::saturatingAdd(Poker::saturatingAdd(tournament.m_buyIn, tournament.m_entryFee), knockout),
                     tournament.m_moneyType);
}

CStringUtf8 startText(const CTournamentInfo& tournament, const Poker::gui::CSkinLS& skin)
{
    // This type shows its own name in the start column, whatever its state or start time.
    if (tournament.m_tournamentType == 'G')
        return ::TournamentType.item('G').text;
    if (tournament.m_state == 'C')
        return skin.getString(kTournamentListCellFormatterNoneValue);
    if (tournament.m_tournamentType == 'M')
        return skin.getString("dlg.tournament-lobby.manual-start");
    const CStringUtf8& start = tournament.m_start;
    // Has to stand before the uses of the start below, which take it for a set date-time.
    if (!isDateTimeSet(start))
        return skin.getString(kTournamentListCellFormatterNoneValue);
    if (tournament.m_tournamentType == 'S' && (tournament.m_state == 'S' || tournament.m_state == 'R'))
    {
        const char* key = (tournament.m_flags & kListCellFormatterFlagLateRegistration) != 0
                              ? "dlg.main-lobby.tournaments-list.start-date.running.late-reg"
                              : "dlg.main-lobby.tournaments-list.start-date.running.no-late-reg";
        CStringUtf8 templ;
        // The template is optional. Without it a started tournament passes the count-down, which
        // asks for the states 'A' and 'G', and shows its plain start.
        if (skin.findString(key, templ))
            return zad::base::strFormat(templ, skin.formatSpecialDateTime(start));
    }
    constexpr const char* kInHourKey = "dlg.mainlobby.selected-tournament-info.start-time.in-hour";
    if ((tournament.m_state == 'A' || tournament.m_state == 'G') && skin.hasString(kInHourKey))
    {
        std::int64_t seconds = 0;
        // A start from the server that does not parse shows as it is. The start is the room's
        // time: the count-down runs on the room's clock, not ours.
        if (secondsBetween(start, serverNowText(), seconds) && seconds <= 3599)
            return skin.getStringWithArg(
                kInHourKey, formatDateTimePeriod(skin, static_cast<std::int32_t>(std::max<std::int64_t>(
                                                           seconds, std::numeric_limits<std::int32_t>::min())),
                                                 false));
    }
    return skin.formatSpecialDateTime(start);
}

}  // namespace

CStringUtf8 tournamentStateText(const CTournamentInfo& tournament, const Poker::gui::CSkinLS& skin,
                                const CStringUtf8& prefix)
{
    // The flag alone is not enough: outside state 'R' the tournament keeps the name of its state.
    if (tournament.m_state == 'R' && (tournament.m_flags & kListCellFormatterFlagLateRegistration) != 0)
    {
        CStringUtf8 key(prefix);
        key.append("late-registration");
        return skin.hasString(key) ? skin.getString(key) : skin.getString("pokerformatter.late-registration");
    }
    const CValueTextConverterItem state = ::TournamentState.item(tournament.m_state);
    CStringUtf8 key(prefix);
    key += state.key;
    CStringUtf8 templ;
    // The template is looked up by the converter's key, not by the state letter, and a prefix
    // without an entry for this state is normal.
    return skin.findString(key, templ) ? zad::base::strFormat(templ, state.text) : state.text;
}

bool tournamentBuyInPartsText(const CTournamentInfo& tournament, const Poker::gui::CSkinLS& skin,
                              const CStringUtf8& key, CStringUtf8& text)
{
    const std::int64_t knockout = usedKnockoutValue(tournament);
    if (tournament.m_entryFee == 0 && knockout == 0)
        return false;
    // The form is a switch, not a template: its "+" and "%3" choose the layout, and its other
    // words are not shown.
    const CStringUtf8 form = skin.getString(key);
    if (!contains(form, "+"))
        return false;
    CStringUtf8 parts = moneyText(tournament.m_buyIn, tournament.m_moneyType);
    // The knockout stands between buy-in and fee. It is written in its own money type, and the fee
    // in the one that entryFeeMoneyType gives.
    if (knockout != 0)
    {
        parts.append(" + ");
        parts += moneyText(knockout, tournament.m_bntyMoneyType);
    }
    if (tournament.m_entryFee != 0)
    {
        parts.append(" + ");
        parts += moneyText(tournament.m_entryFee, entryFeeMoneyType(tournament));
    }
    // A buy-in of 1000, a knockout of 500 and a fee of 100 become "1600 (1000 + 500 + 100)", with
    // each number as moneyText writes it.
    if (contains(form, "%3"))
    {
        const std::int64_t total = Poker::saturatingAdd(Poker::saturatingAdd(tournament.m_buyIn, tournament.m_entryFee),
                                                        knockout);
        CStringUtf8 whole = moneyText(total, tournament.m_moneyType);
        whole.append(" (");
        whole += parts;
        whole.append(")");
        parts = whole;
    }
    // The caller's text is written at the very end, which is what lets the buy-in column try one
    // form after another on the same variable.
    text = parts;
    return true;
}

std::int64_t tournamentListPrize(const CTournamentInfo& tournament, const TournamentInfoExMap* extended)
{
    if (const CTournamentInfoEx* record = listCellFormatterExtendedRecord(tournament, extended))
        return record->prizePool();
    return tournament.prizePool();
}

std::int64_t tournamentListSummarizedPrize(const CTournamentInfo& tournament, const TournamentInfoExMap* extended)
{
    // The bounty pool exists on the extended record alone: a pool of 10000 with a bounty pool of
    // 2500 gives 12500. With the plain row both prize functions return the same value.
    if (const CTournamentInfoEx* record = listCellFormatterExtendedRecord(tournament, extended))
        return Poker::saturatingAdd(record->prizePool(), record->m_bountyPrizePool);
    return tournament.prizePool();
}

CStringUtf8 CTournamentListCellFormatter::text() const
{
    // The null test has to come before the row is dereferenced below. The two keys named here have
    // no text for any row.
    if (m_row == nullptr || m_key.compare("control") == 0 || m_key.compare("icons") == 0)
        return CStringUtf8();
    const CTournamentInfo& row = *m_row;
    // Every cell of every paint asks: the length settles most keys without a byte compared.
    const auto is = [this](const auto& name) {
        constexpr std::size_t length = sizeof(name) - 1;
        return m_key.size() == length && std::memcmp(m_key.c_str(), name, length) == 0;
    };
    if (is("tournamentId"))
        return tournamentListCellFormatterDecimal(row.m_id);
    if (is("tournament"))
        return tournamentDisplayName(row);
    if (is("state"))
        return tournamentStateText(row, m_skin, "pokerformatter.tournament-state.");
    if (is("game-type"))
        return gameTypeText(row, m_skin);
    if (is("speed"))
        return tournamentSpeedText(row);
    // The amount may come from the map's record, while the money type is still the row's.
    if (is("prize"))
        return moneyText(tournamentListPrize(row, m_extended), row.m_moneyType);
    if (is("prize-summarized"))
        return moneyText(tournamentListSummarizedPrize(row, m_extended), row.m_moneyType);
    if (is("players"))
        return playersText(row, m_skin);
    if (is("buy-in"))
        return buyInCellText(row, m_skin);
    if (is("start"))
        return startText(row, m_skin);
    // "style" and the keys of other lists.
    return CStringUtf8();
}

}  // namespace Poker::utils
